/*
 * Works out the final colour of a drawn element and rebuilds its mesh only on demand, when it was
 * marked dirty.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

LOBSHOT_REGISTER(Graphic, "Graphic").field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);

Graphic::Graphic() { UiSystem::notePartAdded(); }

RectTransform* Graphic::rectTransform() const { return exactComponent<RectTransform>(gameObject()); }

Color Graphic::drawColor() const {
    Color c = color;
    if (auto* b = RectTransform::buttonOn(gameObject())) {
        const Color t = b->tint();
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    // An own alpha of 0.8 under two groups of 0.5 ends as 0.2.
    c.a *= CanvasGroup::alphaFor(gameObject());
    return c;
}

}  // namespace engine

namespace engine {

const VertexHelper& Graphic::mesh() {
    if (meshDirty_) {
        // Cleared before the fill, so a graphic that marks itself dirty while filling is rebuilt
        // again on the next call.
        meshDirty_ = false;
        onPopulateMesh(mesh_);
    }
    return mesh_;
}

}  // namespace engine
