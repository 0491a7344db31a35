#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// The collectable key that rides above a basket: a ball or a press takes it to the key holder;
// untouched, it is gone after its lifetime.
class Key : public engine::Component {
public:
    float SpeedOfMove = 0.7f;
    float lifeTime = 10;
    // Where the holder sits on screen, as a world point in front of the game's camera.
    engine::Vec3 HolderPosition{-2.7f, 4.52f, 0};
    engine::Vec3 OtherHolderPosition{-2.5f, 5.8f, 0};  // KeyCollideWithBall's

    void onEnable() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onPointerDown(const engine::PointerEvent& e) override;

    void startMoving(bool ismoving, engine::GameObject& target, float keyPaddingDown);
    void KeyCollideWithBall();
    bool riding() const { return isMoving; }
    bool collected() const { return collected_; }
    engine::GameObject* rideTarget() const { return parentTarget.get(); }

private:
    void Collect(engine::Vec3 to);
    void Vanish();

    bool isMoving = false;
    bool collected_ = false;
    engine::Ref<engine::GameObject> parentTarget;
    float padding = 0;
};
