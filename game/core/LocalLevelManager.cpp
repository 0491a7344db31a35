#include "game/core/LocalLevelManager.h"

void LocalLevelManager::awake() {}
void LocalLevelManager::start() {}
void LocalLevelManager::GameWin() {}
void LocalLevelManager::GameOver() {}
void LocalLevelManager::TheBasketIsHittedWithBall(engine::GameObject&) {}
