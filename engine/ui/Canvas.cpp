/*
 * Fits a reference layout to the screen and anchors the interface tree to it. A root canvas works
 * out one scale factor from the screen and its reference size, keeps it until one of those inputs
 * changes, and writes it to its own transform. A nested canvas borrows the factor of the root
 * above it and never places itself. Enabling places the canvas before the interface system lists
 * it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/UiSystem.h"

namespace engine {

LOBSHOT_REGISTER(Canvas, "Canvas")
    .field("referenceResolution", &Canvas::referenceResolution)
    .field("screenMatchMode", &Canvas::screenMatchMode)
    .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
    .field("sortingOrder", &Canvas::sortingOrder);

namespace {
[[maybe_unused]] const bool kEnums = [] {
    registerEnum<Canvas::ScreenMatchMode>({{"MatchWidthOrHeight", 0}, {"Expand", 1}});
    return true;
}();
}  // namespace

Canvas::Canvas() {
    markInterfacePart();
    UiSystem::notePartAdded();
}

float Canvas::scaleFor(Vec2 screen, Vec2 reference, float match) {
    // A zero or negative size would give a division by zero or an undefined logarithm, so the
    // factor falls back to 1.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float w = std::log2(screen.x / reference.x);
    const float h = std::log2(screen.y / reference.y);
    // Screen 2160x1920 on 1080x1920 gives w = 1 and h = 0; a match of 0.5 yields 2^0.5, about
    // 1.41.
    return std::exp2(lerp(w, h, clamp01(match)));
}

float Canvas::scaleFor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
    if (mode == ScreenMatchMode::MatchWidthOrHeight || reference.x <= 0 || reference.y <= 0) return scaleFor(screen, reference, match);
    if (screen.x <= 0 || screen.y <= 0) return 1;
    // The smaller ratio keeps both sides inside: 1080x2400 on 1080x1920 gives min(1, 1.25) = 1,
    // leaving 480 spare units of height.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Vec2 Canvas::screenSize() const { return {float(engine().screenWidth()), float(engine().screenHeight())}; }

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        const Transform* p = transform().parent();
        // Canvases in between are passed over, since only the topmost one counts as root.
        for (; p; p = p->parent())
            if (auto* c = exactComponent<Canvas>(p->gameObject()); c && c->isRootCanvas()) return c->scaleFactor();
    }
    const Scale now{screenSize(), referenceResolution, screenMatchMode, matchWidthOrHeight};
    if (!(now == scale_)) {
        scale_ = now;
        scale_.factor = scaleFor(now.screen, now.reference, now.mode, now.match);
    }
    return scale_.factor;
}

Rect Canvas::localRect() const {
    const Vec2 size = screenSize() / scaleFactor();
    return {-size * 0.5f, size};
}

bool Canvas::isRootCanvas() const {
    for (const Transform* p = transform().parent(); p; p = p->parent())
        if (exactComponent<Canvas>(p->gameObject())) return false;
    return true;
}

void Canvas::place() {
    if (!isRootCanvas()) return;
    Transform& t = transform();
    const float s = scaleFactor();
    const Vec3 centre(screenSize() * 0.5f, 0);
    const Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3(1);
    // The parent's scale is divided out so that the world scale comes to s: factor 3 under a
    // parent scaled by 2 needs a local scale of 1.5.
    const Vec3 scale = Vec3(s) / parentScale;
    // Written only when different: every write marks the subtree changed.
    if (t.position() != centre) t.setPosition(centre);
    if (t.rotation() != Quat(1, 0, 0, 0)) t.setRotation(Quat(1, 0, 0, 0));
    if (t.localScale() != scale) t.setLocalScale(scale);
}

void Canvas::onEnable() {
    transform().markInterface();
    engine().noteInterfaceChange();
    place();
    engine().system<UiSystem>().addCanvas(*this);
}

void Canvas::onDisable() {
    engine().noteInterfaceChange();
    if (auto* ui = engine().findSystem<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace engine
