/*
 * Finds the screen area an object may draw in by climbing its parents and intersecting the bounds
 * of the enabled masks.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LOBSHOT_REGISTER(RectMask, "RectMask");

std::optional<Rect> RectMask::clipFor(const GameObject& g) {
    std::optional<Rect> clip;
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        const auto* mask = exactComponent<RectMask>(o);
        if (!mask || !mask->enabled()) continue;
        const auto* rt = exactComponent<RectTransform>(o);
        // A mask without a RectTransform has no rectangle to clip to and is ignored.
        if (!rt) continue;
        const auto c = rt->cornersNoSync();
        Vec2 lo = c[0], hi = c[0];
        for (const auto& p : c) lo = glm::min(lo, p), hi = glm::max(hi, p);
        if (clip) lo = glm::max(lo, clip->min), hi = glm::min(hi, clip->max());
        // Masks that do not overlap would give a negative size; clamping to 0 leaves an empty
        // area.
        clip = Rect{lo, glm::max(hi - lo, Vec2(0))};
    }
    return clip;
}

}  // namespace engine
