#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

// On every playable ball.
class BallHolderValues : public engine::Component {
public:
    bool isReady = true;  // cleared by the launch controller when the ball is thrown
    LOBSHOT_STATIC(bool, IsInLockerScene, false)

    void onCollisionEnter(const engine::Collision& collision) override;

private:
    bool FirstTimeBouncingSound = true;
};
