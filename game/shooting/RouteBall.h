#pragma once
#include "engine/core/Component.h"

// A ball that follows the drawn route: the ride is its throw. It hands over to the next ball
// like a flicked one, and drops where something solid stops it.
class RouteBall : public engine::Component {
public:
    bool isReady = true;
    float nextBallDelay = 1;
    float lastBallDelay = 3;
    float destroyBallDelay = 6;
    bool FirstTimeBouncingSound = true;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void CroudMissedBallSound();
    bool Riding() const { return riding_; }

private:
    bool riding_ = false;
};
