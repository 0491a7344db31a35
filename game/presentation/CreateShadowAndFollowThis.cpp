/*
 * Makes one shadow object on waking and, each update, moves it to the point worked out from the
 * ball's position and the three margins. It takes over the position alone, so the ball's spin
 * never turns it.
 */
#include "game/presentation/CreateShadowAndFollowThis.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

LOBSHOT_REGISTER(CreateShadowAndFollowThis, "CreateShadowAndFollowThis")
    .field("ballShadowPrefab", &CreateShadowAndFollowThis::ballShadowPrefab)
    .field("marginY", &CreateShadowAndFollowThis::marginY)
    .field("marginX", &CreateShadowAndFollowThis::marginX)
    .field("marginZ", &CreateShadowAndFollowThis::marginZ);

void CreateShadowAndFollowThis::awake() {
    if (!ballShadowPrefab) return;
    auto& shadow = engine().instantiate(ballShadowPrefab);
    // The template's own rotation, placed at the ball; not a child of it.
    shadow.transform().setPosition(transform().position());
    CreatedShadow = shadow;
}

void CreateShadowAndFollowThis::update() {
    if (!CreatedShadow) return;
    CreatedShadow->transform().setPosition(shadowPosition(transform().position(), {marginX, marginY, marginZ}));
}

engine::Vec3 CreateShadowAndFollowThis::shadowPosition(const engine::Vec3& ballPosition, const engine::Vec3& margin) {
    const engine::Vec3 from = ballPosition + margin;
    const float length = glm::length(margin);
    // Pulling back a full unit would overshoot the ball here, so the shadow sits on it. A longer
    // margin loses one unit: (0, 3, 0) puts the shadow 2 above the ball.
    if (length <= 1.0f) return ballPosition;
    return from - margin / length;
}
