#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Turns the tower about its pole while the player holds and drags sideways.
class TowerRotator : public engine::Component {
public:
    engine::Ref<engine::Transform> tower;  // this object's own when not set
    float degreesPerPixel = 0.3f;

    void awake() override;
    void update() override;

private:
    bool held_ = false;
    engine::Vec2 last_{0};
};
