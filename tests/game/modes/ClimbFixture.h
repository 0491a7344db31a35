/*
 * Loads a climb in the real scene and gives tests direct access to its manager, egg, tower and
 * rackets. The accessors look their objects up on every call and dereference them unchecked, so
 * they need a climb that has loaded.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/modes/climb/EGGGameManager.h"
#include "game/modes/climb/LevelGenerator.h"
#include "game/modes/climb/Platform.h"
#include "game/modes/climb/TowerRotator.h"
#include "tests/game/core/LevelFixture.h"

namespace climb_testing {

constexpr int kFirstClimb = 26;

// The game's own "Game" scene playing one of the catalogue's climbs.
struct Climb : level_testing::Levels {
    // The counter is stored before loading. Passing a levelNumber above id replays a climb later
    // on, as with id 26 played as level 45.
    explicit Climb(std::uint32_t seed = 1, int id = kFirstClimb, int levelNumber = kFirstClimb) : Levels(seed, {}) {
        store().setInt("GlobalLevelCounter", levelNumber);
        loadLevel(id);
    }

    EGGGameManager& climb() { return *EGGGameManager::inst(); }
    engine::Transform& egg() { return *climb().player; }
    engine::Rigidbody& eggBody() { return *egg().gameObject().getComponent<engine::Rigidbody>(); }
    engine::Transform& tower() { return *t.engine.findObjectOfType<TowerRotator>()->tower; }
    // Bottom first.
    std::vector<Platform*> rackets() {
        std::vector<Platform*> out;
        // Children without a Platform are skipped.
        for (auto* c : tower().children())
            if (auto* p = c->gameObject().getComponent<Platform>()) out.push_back(p);
        std::sort(out.begin(), out.end(),
                  [](Platform* a, Platform* b) { return a->transform().position().y < b->transform().position().y; });
        return out;
    }
    // Puts the egg at a height, still.
    void eggAt(float y) {
        engine::Vec3 p = egg().position();
        p.y = y;
        egg().setPosition(p);
        // Without this, speed from an earlier fall or bounce would carry the egg off the height.
        eggBody().setVelocity(engine::Vec3(0));
    }
};

}  // namespace climb_testing
