#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Tolvan::ZovoDade {

// A flick controller on the ball itself: the finger's path on the screen, from press to release,
// gives one push. Each throw is announced through OnJump (the camera follows the ball).
class Controller : public engine::Component {
public:
    // Listeners are held with their owner and dropped once it is gone.
    class JumpEvent {
    public:
        void AddListener(engine::Component& owner, std::function<void(engine::Transform&)> fn);
        void Invoke(engine::Transform& ball);

    private:
        struct Listener {
            engine::Ref<engine::Component> owner;
            std::function<void(engine::Transform&)> fn;
        };
        std::vector<Listener> listeners_;
    };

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
