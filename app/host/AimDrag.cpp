#include "app/host/AimDrag.h"

#include "app/host/Ballistics.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace host {

using engine::Vec2;

Vec2 AimDrag::between(const engine::Vec3& from, const engine::Vec3& to) {
    return (Ballistics::flat(to) - Ballistics::flat(from)) * kPixelsPerUnit;
}

Vec2 AimDrag::step(Vec2 left) {
    const float pixels = glm::length(left) * kPixelsPerUnit;
    Vec2 step = left * kPixelsPerUnit;
    if (pixels > kMaxStepPixels) step *= kMaxStepPixels / pixels;
    return step;
}

Vec2 AimDrag::clearStart(engine::Engine& e, Vec2 start, Vec2 drag) {
    auto& ui = e.system<engine::UiSystem>();
    ui.refresh();
    const Vec2 screen(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()));
    const Vec2 lo(20), hi = screen - Vec2(20);
    for (int i = 0; i < 24; ++i) {
        // Try the middle first, then further up and down the screen.
        const int rows = (i + 1) / 2;
        const float shift = static_cast<float>(rows) * 70.0f * (i % 2 ? 1.0f : -1.0f);
        const Vec2 p = glm::clamp(start + Vec2(0, shift), lo, hi);
        if (!ui.pick(p) && !ui.pick(glm::clamp(p + drag, lo, hi))) return p;
    }
    return glm::clamp(start, lo, hi);
}

}  // namespace host
