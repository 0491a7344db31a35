/*
 * Applies the settings carried by a level template and gives the level's objects one place to
 * report a win or loss, which it passes on to the game manager. On waking it can start a timer
 * that ends the level; on start it hides the closing objects of a last level and, once the
 * player's global number has passed the catalogue, switches on random variations.
 */
#include "game/core/LocalLevelManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ObjectStatus_LevelVariation.h"
#include "game/core/SavedKeys.h"
#include "game/core/Tags.h"

LOBSHOT_REGISTER(LocalLevelManager, "LocalLevelManager")
    .field("isCupBasedLevel", &LocalLevelManager::isCupBasedLevel)
    .field("isNeedMainBall", &LocalLevelManager::isNeedMainBall)
    .field("isBonusLevel", &LocalLevelManager::isBonusLevel)
    .field("isEndWithTimer", &LocalLevelManager::isEndWithTimer)
    .field("LastLevel", &LocalLevelManager::LastLevel)
    .field("isCanThrowenLevel", &LocalLevelManager::isCanThrowenLevel)
    .field("isZombieLevel", &LocalLevelManager::isZombieLevel)
    .field("ShowDancingCrowd", &LocalLevelManager::ShowDancingCrowd)
    .field("EndAfterSeconds", &LocalLevelManager::EndAfterSeconds)
    .field("HittedMaterial", &LocalLevelManager::HittedMaterial)
    .field("VariationSelector", &LocalLevelManager::VariationSelector)
    .field("isHaveSpeachBubble", &LocalLevelManager::isHaveSpeachBubble)
    .field("SpeachBubbleText", &LocalLevelManager::SpeachBubbleText)
    .method("GameWin", &LocalLevelManager::GameWin)
    .method("GameOver", &LocalLevelManager::GameOver);

using Tolvan::ZovoDade::GameManager;
using Tolvan::ZovoDade::LevelManager;

void LocalLevelManager::awake() {
    if (!inst()) inst() = this;
    // Running out of time counts as a win here, not a loss.
    if (isEndWithTimer) invoke(this, EndAfterSeconds, &LocalLevelManager::GameWin, "GameWin");
}

void LocalLevelManager::start() {
    if (LastLevel) {
        // A failure while hiding these objects is swallowed, so the variations below are still
        // chosen.
        engine::guardSilent([&] {
            LastObjects.clear();
            for (auto* o : engine().findObjectsWithTag(Tags::LastObjects)) LastObjects.emplace_back(o);
            for (auto& o : LastObjects) o->setActive(false);
        });
    }
    const int maxLevels = LevelManager::inst() ? LevelManager::inst()->MaxUniqeLevels : 0;
    // With 24 catalogue levels, number 24 is played as built and number 25 gets a variation.
    // Without a level manager the limit is 0, so numbers from 1 up qualify.
    if (engine().store().getInt(SavedKeys::GlobalLevelCounter, 1) <= maxLevels || VariationSelector.empty()) return;
    EnableRandomVariation();
    if (LevelManager::inst() && LevelManager::inst()->levelNumber == 15) {
        // The draws are independent and may pick the same entry twice, so three draws enable
        // between one and three variations.
        EnableRandomVariation();
        EnableRandomVariation();
    }
}

// Enabling the component is what starts its setup routine. An empty slot makes the draw do
// nothing.
void LocalLevelManager::EnableRandomVariation() {
    auto& entry = VariationSelector[engine::Random::Range(0, static_cast<int>(VariationSelector.size()))];
    if (entry) entry->setEnabled(true);
}

void LocalLevelManager::GameWin() { GameManager::Instance()->GameWin(); }

void LocalLevelManager::GameOver() { GameManager::Instance()->GameOver(); }

void LocalLevelManager::TheBasketIsHittedWithBall(engine::GameObject& basket) {
    if (!HittedMaterial) return;
    // A basket drawn by a child (its body) rather than by its own object.
    auto* r = basket.getComponent<engine::Renderer>();
    if (!r) r = basket.getComponentInChildren<engine::MeshRenderer>();
    if (r) r->setSharedMaterial(HittedMaterial);
}
