#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

// Fades its part of the interface (the top bar) while the aimed arc runs behind it, so that the
// top of a long throw's arc stays in sight. Needs a CanvasGroup beside it.
class MakesWayForTheArc : public engine::Component {
public:
    float fadedAlpha = 0.2f;
    float margin = 40;  // screen pixels around the element that count as behind it

    void lateUpdate() override;

private:
    bool ArcBehind();

    // Looked up once: this runs every frame.
    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<engine::RectTransform> rect_;
};
