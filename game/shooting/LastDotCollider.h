#pragma once
#include "engine/core/Component.h"

// Drops its two children out of sight when it meets a court wall, and brings them back at the next.
class LastDotCollider : public engine::Component {
public:
    static constexpr float kShownHeight = -2;
    static constexpr float kHiddenHeight = -8;

    void onTriggerEnter(engine::Collider& other) override;
};
