/*
 * Moves a UI image about inside a circle around its anchor, spinning it and setting its alpha from
 * a curve. start() caches the image and rect that update() uses without a test, so the object
 * needs both components. When the curve brings the alpha close to zero, the flare jumps to a new
 * random spot, which hides the jump.
 */
#include "game/minigames/Flare.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/EffectRandom.h"

namespace Prizmora {

LOBSHOT_REGISTER(Flare, "Prizmora.Flare");

void Flare::start() {
    // A random time offset, so that flares with the same curve do not fade in step.
    shift = EffectRandom::Range(0, 1000);
    image = getComponent<engine::Image>();
    rect = getComponent<engine::RectTransform>();
    SetRandomPosition();
}

void Flare::SetRandomPosition() {
    rect->setAnchoredPosition(EffectRandom::insideUnitCircle() * EffectRandom::Range(0.0f, maxPositionRadiusVectorLength));
}

void Flare::update() {
    const float dt = engine::Time::deltaTime();
    if (movementTimeLeft <= 0) {
        const engine::Vec2 d = EffectRandom::insideUnitCircle();
        // A zero vector cannot be normalized, so that draw falls back to moving right.
        movementDirection = glm::length(d) > 0 ? glm::normalize(d) : engine::Vec2(1, 0);
        movementTimeLeft = EffectRandom::Range(minMovementDuration, maxMovementDuration);
        movementSpeed = EffectRandom::Range(minMovementSpeed, maxMovementSpeed);
    }
    engine::Vec2 p = rect->anchoredPosition + movementDirection * movementSpeed * dt;
    // Turn back at the rim, but only when heading outwards.
    if (glm::length(p) >= maxPositionRadiusVectorLength && glm::dot(p, movementDirection) > 0) {
        p = glm::normalize(p) * maxPositionRadiusVectorLength;
        movementDirection = -movementDirection;
    }
    rect->setAnchoredPosition(p);

    image->color.a = alphaOverLifeTime.evaluate(engine::Time::time() + static_cast<float>(shift));
    if (image->color.a <= 0.01f) SetRandomPosition();

    movementTimeLeft -= dt;
    transform().rotate({0, 0, rotationSpeed * dt});
}

}  // namespace Prizmora
