#pragma once
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
}

namespace Prizmora {

// Puffs of smoke rising from around the template's spot, growing and fading, over and over.
class Smoke : public engine::Component {
public:
    int smokeParticlesCount = 5;
    engine::Ref<engine::GameObject> smokePrototype;
    float minHeight = 80, maxHeight = 160;
    float minSize = 40, maxSize = 90;
    float minSpeed = 0.6f, maxSpeed = 1.2f;
    float spawnShift = 30;
    std::vector<engine::Color> colorOverRatio{engine::Color(1, 1, 1, 0.8f), engine::Color(1, 1, 1, 0)};  // evenly spaced
    engine::AnimationCurve sizeOverRatio = engine::AnimationCurve::linear(0, 0.5f, 1, 1);
    std::vector<engine::Ref<engine::GameObject>> createdSmokeParticles;

    void onEnable() override;

    // The gradient at r in 0..1.
    engine::Color colorAt(float r) const;

private:
    engine::Routine Puff(engine::Ref<engine::GameObject> copy);
};

}  // namespace Prizmora
