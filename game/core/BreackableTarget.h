/*
 * Declares a component whose two physics callbacks share one private handler, so solid and trigger
 * contacts get the same reaction.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

// Wobbles its target when a ball strikes it.
class BreackableTarget : public engine::Component {
public:
    engine::Ref<engine::Animator> animate;

    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void Struck(const engine::GameObject& other);
};
