#pragma once
#include <string>

#include "game/modes/tournament/GameManager.h"
#include "game/modes/match/Rallex_OpponentClone.h"
#include "game/modes/match/Rallex_PlayerClone.h"
#include "tests/game/core/LevelFixture.h"

namespace court_testing {

// A scene of the tournament (the court by default) from the game's own content.
struct Court : level_testing::Levels {
    explicit Court(std::uint32_t seed = 1, const std::string& scene = "Tournament") : Levels(seed, std::filesystem::path()) { load(scene); }

    RallexAsset::GameManager* managerOrNull() { return t.engine.findObjectOfType<RallexAsset::GameManager>(); }
    RallexAsset::GameManager& manager() { return *managerOrNull(); }
    RallexAsset::Rallex_PlayerClone& player() { return *manager().player; }
    RallexAsset::Rallex_OpponentClone& opponent() { return *manager().opponent; }
    std::string scene() { return t.engine.scenes().activeScene().name; }
    // Steps frames until `done` holds or `seconds` have gone; whether it held.
    template <class F> bool until(F done, float seconds) {
        for (float s = 0; s < seconds; s += 1.0f / 60.0f) {
            if (done()) return true;
            t.frames(1);
        }
        return done();
    }
};

}  // namespace court_testing
