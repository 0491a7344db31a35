#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/modes/match/Rallex_BallClone.h"
#include "game/modes/match/Rallex_OpponentClone.h"
#include "game/modes/match/Rallex_PlayerClone.h"
#include "game/modes/match/TestGameManager.h"
#include "tests/game/core/LevelFixture.h"

namespace match_testing {

// A match level of the game's own catalogue in the Game scene, with a finger to swipe.
struct MatchLevel : level_testing::Levels {
    // Without `zones` the court's point zones are off, so stray balls decide no points.
    explicit MatchLevel(int id = 18, std::uint32_t seed = 1, bool zones = false) : Levels(seed, std::filesystem::path()) {
        loadLevel(id);
        t.frames(2);
        if (!zones) quietCourt();
    }
    // The opponent without its target: returns win nothing, the level runs to its fourth ball.
    void dropTarget() { object("Main/Level/" + levelName() + "/Match/Opponent/CarriedTarget").setActive(false); }
    void quietCourt() {
        for (const char* zone : {"NetZone", "BehindOpponent", "BehindPlayer"})
            object("Main/Level/" + levelName() + "/Match/Court/" + zone).setActive(false);
    }
    RallexAsset::TestGameManager& manager() { return *RallexAsset::TestGameManager::inst(); }
    RallexAsset::Rallex_PlayerClone& player() { return *manager().player; }
    RallexAsset::Rallex_OpponentClone& opponent() { return *manager().opponent; }
    engine::Input& input() { return t.engine.input(); }
    engine::Rigidbody& body(engine::Transform& ball) { return *ball.gameObject().getComponent<engine::Rigidbody>(); }
    RallexAsset::Rallex_BallClone& script(engine::Transform& ball) {
        return *ball.gameObject().getComponent<RallexAsset::Rallex_BallClone>();
    }

    // Press, move over `frames` frames, release: as a finger does.
    void swipe(engine::Vec2 from, engine::Vec2 to, int frames = 8) {
        input().pointerDown(from);
        t.frames(1);
        for (int i = 1; i <= frames; ++i) {
            input().pointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            t.frames(1);
        }
        input().pointerUp(to);
        t.frames(1);
    }
    // A swipe up from the middle of the screen, `up` pixels long and `side` pixels across.
    void swipeUp(float up, float side = 0, int frames = 8) { swipe({540, 600}, {540 + side, 600 + up}, frames); }
};

}  // namespace match_testing
