/*
 * Decides at start whether the line is up in this level. While the game is in its Playing state, a
 * zombie that enters it stops the waves and then ends the game.
 */
#include "game/shooting/ZombieHitHeWall.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/store/Store.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/Tags.h"
#include "game/shooting/BallThrowerMachine.h"

using Tolvan::ZovoDade::GameManager;

LOBSHOT_REGISTER(ZombieHitHeWall, "ZombieHitHeWall").field("showLine", &ZombieHitHeWall::showLine);

void ZombieHitHeWall::start() {
    auto level = Tolvan::ZovoDade::LevelManager::inst();
    const int maxLevels = level ? level->MaxUniqeLevels : 0;
    // With 20 unique levels a counter of 20 is no replay, and 21 is. Without a LevelManager the
    // limit is 0, so the default counter of 1 already keeps the line up.
    const bool replay = engine().store().getInt(SavedKeys::GlobalLevelCounter, 1) > maxLevels;
    if (!replay && !showLine) gameObject().setActive(false);
}

void ZombieHitHeWall::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(Tags::Zombie)) return;
    // A zombie crossing once the level is decided changes nothing.
    if (GameManager::gameState() != GameManager::GameState::Playing) return;
    BallThrowerMachine::StopWaves();
    GameManager::Instance()->GameOver();
}
