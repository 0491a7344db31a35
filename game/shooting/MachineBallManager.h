#pragma once
#include "engine/core/Component.h"

// A ball of the ball machine: bounces audibly on the ground.
class MachineBallManager : public engine::Component {
public:
    void onCollisionEnter(const engine::Collision& collision) override;
};
