#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Prizmora {

// A sparkle that drifts and turns inside a circle around the wheel, fading by its curve.
class Flare : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    float maxPositionRadiusVectorLength = 500;
    float minMovementDuration = 3;
    float maxMovementDuration = 6;
    float minMovementSpeed = 50;
    float maxMovementSpeed = 250;
    float rotationSpeed = 30;
    engine::AnimationCurve alphaOverLifeTime = engine::AnimationCurve::constant(0, 1, 1);

    engine::Ref<engine::Image> image;
    float movementTimeLeft = 0;
    engine::Vec2 movementDirection{0};
    float movementSpeed = 0;
    engine::Ref<engine::RectTransform> rect;
    int shift = 0;

    void SetRandomPosition();
};

}  // namespace Prizmora
