#include "game/core/BallManager.h"

namespace Tolvan::ZovoDade {

void BallManager::setBallCounter(int value) { ballCounter = value; }
void BallManager::awake() {}
void BallManager::start() {}
void BallManager::StartLevel(int) {}
void BallManager::SpawnBall() {}
void BallManager::AddBalls(int) {}
void BallManager::UpdateBallCounter() {}
void BallManager::ChangeScoreText() {}
void BallManager::SetBasketTags() {}
void BallManager::SetFlagColoredBallsLevel() {}
void BallManager::ShowEndLevelUI() {}

}  // namespace Tolvan::ZovoDade
