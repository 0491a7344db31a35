/*
 * Sends a ball that enters the trigger hopping to the target and destroys it on arrival; without a
 * target it does nothing.
 */
#include "game/modes/climb/ReduceJumpPower.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/Tags.h"

LOBSHOT_REGISTER(ReduceJumpPower, "ReduceJumpPower").field("target", &ReduceJumpPower::target);

void ReduceJumpPower::onTriggerEnter(engine::Collider& other) {
    if (!target || !other.gameObject().compareTag(Tags::Ball)) return;
    engine::GameObject& ball = other.gameObject();
    // The callback runs after the hop, when the ball may already be gone, so it holds a Ref and
    // tests it.
    engine::Tween::jump(ball.transform(), target->position(), 1, 1, 1)
        .setEase(engine::Ease::Linear)
        .onComplete([ref = engine::Ref<engine::GameObject>(&ball)] {
            if (ref) engine::Engine::current().destroy(*ref);
        });
}
