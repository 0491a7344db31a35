#pragma once
#include "engine/core/Component.h"

// Drops its two children (the landing ring and spot) out of sight while it touches a court wall:
// the ball would not come down there. They come back when it leaves the wall or at the next aim.
class LastDotCollider : public engine::Component {
public:
    static constexpr float kShownHeight = -2;
    static constexpr float kHiddenHeight = -8;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void Show();

private:
    int wallContacts_ = 0;
    void SetChildrenHeight(float y);
};
