#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Gives its ball a shadow object and drags it along every frame.
class CreateShadowAndFollowThis : public engine::Component {
public:
    engine::Prefab ballShadowPrefab;
    engine::Ref<engine::GameObject> CreatedShadow;
    float marginY = 0;
    float marginX = 0;
    float marginZ = 0;

    void awake() override;
    void update() override;

    // Where the shadow belongs for a ball at ballPosition: the offset point, pulled at most
    // one unit back towards the ball.
    static engine::Vec3 shadowPosition(const engine::Vec3& ballPosition, const engine::Vec3& margin);
};
