#pragma once
#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace window {

// How the world is seen this frame: from the main camera, or from a default court-side view
// when the scene has none.
struct CameraRig {
    engine::Mat4 view{1}, projection{1};
    engine::Vec3 position{0}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    engine::Color background{0.53f, 0.78f, 0.95f, 1};

    static CameraRig of(engine::Engine& engine, float aspect);
    engine::Mat4 viewProjection() const { return projection * view; }
};

}  // namespace window
