#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The collectable key that rides above a basket.
class Key : public engine::Component {
public:
    float SpeedOfMove = 0.7f;
    float lifeTime = 10;

    void update() override;

    void startMoving(bool ismoving, engine::GameObject& target, float keyPaddingDown);
    bool riding() const { return isMoving; }
    engine::GameObject* rideTarget() const { return parentTarget.get(); }

private:
    bool isMoving = false;
    engine::Ref<engine::GameObject> parentTarget;
    float padding = 0;
};
