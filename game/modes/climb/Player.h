#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class Rigidbody;
}

class EGGGameManager;

// The egg: bounces straight up from every racket it touches and squashes and stretches with its
// vertical speed.
class Player : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;
    float jumpForce = 6;
    float bouncePadJumpForce = 9;
    engine::Ref<engine::Transform> mesh;
    float meshEffect = 0.03f;
    float meshEffectSpeed = 2;
    float meshEffectLimit = 0.25f;
    float eggHeight = 0.25f;
    engine::MaterialPtr eggMat;
    float gravity = -9.81f;  // the world's pull while the egg climbs; throws elsewhere set their own
    engine::Ref<EGGGameManager> manager;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
};
