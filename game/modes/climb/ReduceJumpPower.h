#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Catches a ball that falls in and hops it over to the target, where it goes away.
class ReduceJumpPower : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

    void onTriggerEnter(engine::Collider& other) override;
};
