#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/core/BallHolderValues.h"
#include "game/core/BallManager.h"
#include "game/core/GameManager.h"
#include "game/shooting/DottedLine.h"
#include "game/shooting/NewBallController2.h"
#include "tests/support/TestEngine.h"

namespace aim_testing {

inline const std::filesystem::path kAimContent = std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/shooting";

// The "Aim" fixture scene: the controller with its aim point and 30 dots, a ball supply over the
// fixture ball, a ground and nothing to hit. The level has started and the start-up wait is over.
struct Aim {
    testing_support::TestEngine t;
    engine::Vec2 finger{540, 300};

    explicit Aim(int balls = 3, bool wait = true) : t(1, kAimContent) {
        t.engine.scenes().loadScene("Aim");
        begin(balls, wait);
    }
    // The scene built again, as a level change does.
    void reload(int balls = 3) {
        finger = {540, 300};
        t.engine.scenes().reloadActive();
        begin(balls, true);
    }

    NewBallController2& c() { return *NewBallController2::inst(); }
    DottedLine& line() { return *DottedLine::inst(); }
    Tolvan::ZovoDade::BallManager& balls() { return *Tolvan::ZovoDade::BallManager::inst(); }
    engine::GameObject& ball() { return *c().ballManagerContainer; }
    engine::Rigidbody& body() { return *ball().getComponent<engine::Rigidbody>(); }
    bool ready() { return ball().getComponent<BallHolderValues>()->isReady; }
    engine::Vec3 aimPoint() { return c().target->position(); }
    int shownDots() {
        int n = 0;
        for (auto& d : line().createdDots) n += d->activeSelf() ? 1 : 0;
        return n;
    }

    void down() {
        t.engine.input().pointerDown(finger);
        t.frames(1);
    }
    // Moves the finger by `pixels` in frames of at most 40 pixels.
    void drag(engine::Vec2 pixels) {
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(pixels) / 40.0f)));
        for (int i = 0; i < steps; ++i) {
            finger += pixels / static_cast<float>(steps);
            t.engine.input().pointerMove(finger);
            t.frames(1);
        }
    }
    // Long enough for a few physics steps to report the contacts of the last movement.
    void settle() { t.seconds(0.1f); }
    void up() {
        t.engine.input().pointerUp(finger);
        t.frames(1);
    }
    // A whole throw: down, drag the aim point by `units` over the court (x, z), release.
    void throwBy(engine::Vec2 units) {
        down();
        drag(units * 100.0f);
        up();
    }

    void begin(int balls, bool wait) {
        t.frames(1);
        Tolvan::ZovoDade::GameManager::gameState() = Tolvan::ZovoDade::GameManager::GameState::Playing;
        Tolvan::ZovoDade::BallManager::inst()->StartLevel(balls);
        if (wait) t.seconds(0.6f);
    }

    // A basket-like target: a trigger box with the given tag at a spot on the court.
    engine::GameObject& box(const std::string& tag, engine::Vec3 at, engine::Vec3 size = engine::Vec3(1.2f, 0.6f, 1.2f)) {
        auto& g = t.engine.createObject(tag);
        g.setTag(tag);
        g.transform().setPosition(at);
        auto& b = g.addComponent<engine::BoxCollider>();
        b.setSize(size);
        b.setTrigger(true);
        return g;
    }
};

}  // namespace aim_testing
