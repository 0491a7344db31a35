#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Tolvan::ZovoDade {

// Follows a flicked ball for a few seconds, then snaps back to where the camera rests.
class CameraZoom : public engine::Component {
public:
    float zoomDuration = 3;
    bool enableZoom = true;
    engine::Vec3 offset{0};
    engine::Vec3 startPos{0};
    engine::Ref<engine::Transform> target;

    void start() override;
    void lateUpdate() override;

    void SetTarget(engine::Transform& t);
    void Reset();

private:
    engine::Routine Release();
};

}  // namespace Tolvan::ZovoDade
