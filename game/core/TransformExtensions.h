#pragma once

namespace engine {
class Transform;
}

namespace Tolvan::ZovoDade {

struct TransformExtensions {
    // Destroys the object of every child of parent (at the end of the frame).
    static void DestroyChildren(engine::Transform& parent);
};

}  // namespace Tolvan::ZovoDade
