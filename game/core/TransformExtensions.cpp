#include "game/core/TransformExtensions.h"

#include "engine/core/Engine.h"

namespace Tolvan::ZovoDade {

void TransformExtensions::DestroyChildren(engine::Transform& parent) {
    // Copy first: destroying may touch the child list.
    const auto children = parent.children();  // NOLINT(performance-unnecessary-copy-initialization)
    for (auto* child : children) parent.engine().destroy(child->gameObject());
}

}  // namespace Tolvan::ZovoDade
