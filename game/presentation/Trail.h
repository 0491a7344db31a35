#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace Tolvan::ZovoDade {

// A streak in the world under the finger while it is pressed, a fixed distance in front of the
// camera; its child "Renderer" draws it.
class Trail : public engine::Component {
public:
    engine::Ref<engine::GameObject> trail;
    engine::Ref<engine::Camera> cam;
    float distance = 3;
    bool isMoving = false;

    void awake() override;
    void update() override;
};

}  // namespace Tolvan::ZovoDade
