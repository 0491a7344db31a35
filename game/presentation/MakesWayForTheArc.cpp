#include "game/presentation/MakesWayForTheArc.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/shooting/DottedLine.h"

LOBSHOT_REGISTER(MakesWayForTheArc, "MakesWayForTheArc")
    .field("fadedAlpha", &MakesWayForTheArc::fadedAlpha)
    .field("margin", &MakesWayForTheArc::margin);

void MakesWayForTheArc::lateUpdate() {
    if (auto* group = getComponent<engine::CanvasGroup>()) group->alpha = ArcBehind() ? fadedAlpha : 1.0f;
}

bool MakesWayForTheArc::ArcBehind() {
    auto& line = DottedLine::inst();
    auto* camera = engine::Camera::main();
    auto* rect = getComponent<engine::RectTransform>();
    if (!line || !camera || !rect) return false;
    const engine::Rect box = rect->screenRect();
    for (const auto& dot : line->createdDots) {
        if (!dot || !dot->activeInHierarchy()) continue;
        const engine::Vec3 at = camera->worldToScreenPoint(dot->transform().position());
        if (at.z > 0 && at.x > box.min.x - margin && at.x < box.max().x + margin && at.y > box.min.y - margin &&
            at.y < box.max().y + margin)
            return true;
    }
    return false;
}
