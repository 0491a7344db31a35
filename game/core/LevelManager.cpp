#include "game/core/LevelManager.h"

namespace Tolvan::ZovoDade {

void LevelManager::awake() {}
void LevelManager::start() {}
void LevelManager::update() {}
void LevelManager::onApplicationPause(bool) {}
void LevelManager::onApplicationQuit() {}
void LevelManager::OnLoad() {}
void LevelManager::LoadNextLevel() {}
void LevelManager::LoadBackLevel() {}
void LevelManager::RestartLevel() {}
void LevelManager::InstantiateBonusBallsRewardedVideos(int) {}
std::vector<Level> LevelManager::ReadCatalogue(engine::ContentLoader&, const std::string&) { return {}; }
void LevelManager::LoadLevel(int) {}
void LevelManager::Save() {}
void LevelManager::DropKey() {}
void LevelManager::ReloadScene() {}
void LevelManager::LogCounters() {}

}  // namespace Tolvan::ZovoDade
