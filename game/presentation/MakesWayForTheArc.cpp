/*
 * Sets the CanvasGroup's alpha in each lateUpdate from what ArcBehind finds. That projects the
 * active dots of the DottedLine to the screen and stops at the first one inside the element's
 * rectangle, widened by `margin`. With no line, no active dot, no camera or no rectangle, the
 * element stays fully opaque.
 */
#include "game/presentation/MakesWayForTheArc.h"

#include <optional>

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
    if (!group_) group_ = getComponent<engine::CanvasGroup>();
    if (group_) group_->alpha = ArcBehind() ? fadedAlpha : 1.0f;
}

bool MakesWayForTheArc::ArcBehind() {
    auto& line = DottedLine::inst();
    if (!line) return false;
    if (!rect_) rect_ = getComponent<engine::RectTransform>();
    // Most frames show no arc: the element's place and the camera are looked up for the first dot.
    std::optional<engine::Camera::WorldToScreen> toScreen;
    engine::Rect box;
    for (const auto& dot : line->createdDots) {
        if (!dot || !dot->activeInHierarchy()) continue;
        if (!toScreen) {
            engine::Camera* camera = engine::Camera::main();
            if (!camera || !rect_) return false;
            toScreen.emplace(*camera);
            box = rect_->screenRect();
        }
        const engine::Vec3 at = toScreen->screen(dot->transform().position());
        // A depth of zero or less means the dot is not in front of the camera, where its screen
        // position says nothing. With a margin of 40 and a box from x 100 to 300, a dot at x 70
        // counts and one at x 50 does not.
        if (at.z > 0 && at.x > box.min.x - margin && at.x < box.max().x + margin && at.y > box.min.y - margin &&
            at.y < box.max().y + margin)
            return true;
    }
    return false;
}
