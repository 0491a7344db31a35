#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/OwnedEvent.h"

namespace engine {
class Rigidbody;
}

namespace Tolvan::ZovoDade {

// A flick controller on the ball itself: the finger's path on the screen, from press to release,
// gives one push. Each throw is announced through OnJump (the camera follows the ball).
class Controller : public engine::Component {
public:
    using JumpEvent = OwnedEvent<engine::Transform&>;

    LOBSHOT_STATIC(JumpEvent, OnJump)
    float angleY = 1.5f;
    float maxMagnitude = 500;
    float minMagnitude = 100;
    float nextBallDelay = 1;
    float lastBallDelay = 3;
    float destroyBallDelay = 5;
    float sensitivity = 0.25f;
    engine::Vec3 startTouchPos{0};
    engine::Vec3 force{0};
    bool isReady = true;
    bool FirstTimeBouncingSound = true;

    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void CroudMissedBallSound();

    // The push of a flick from start to end (screen pixels); empty when it is too short to throw.
    std::optional<engine::Vec3> Push(const engine::Vec2& start, const engine::Vec2& end) const;

private:
    void Flick(const engine::Vec2& end);
    engine::Rigidbody* rb = nullptr;
};

}  // namespace Tolvan::ZovoDade
