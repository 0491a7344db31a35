/*
 * Turns a wanted landing spot into the screen points a finger follows to throw there. throwAt
 * checks that a ball is waiting, gets the aim point from Ballistics and rejects it outside the
 * controller's bounds. The way from the current target to that point becomes a drag in pixels,
 * which is fitted on the screen, shifted off the interface and cut into moves. Nothing is kept
 * between calls.
 */
#include "app/host/AimDrag.h"

#include <algorithm>
#include <cmath>

#include "app/host/Ballistics.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BallHolderValues.h"
#include "game/shooting/NewBallController2.h"

namespace host {

using engine::Vec2;

Vec2 AimDrag::between(const engine::Vec3& from, const engine::Vec3& to) {
    return (Ballistics::flat(to) - Ballistics::flat(from)) * kPixelsPerUnit;
}

Vec2 AimDrag::step(Vec2 left) {
    const float pixels = glm::length(left) * kPixelsPerUnit;
    Vec2 step = left * kPixelsPerUnit;
    // Scales the whole vector, so the direction is kept: 0.9 units along x is 90 pixels, halved to
    // 45. A zero vector skips the division.
    if (pixels > kMaxStepPixels) step *= kMaxStepPixels / pixels;
    return step;
}

Vec2 AimDrag::clearStart(engine::Engine& e, Vec2 start, Vec2 drag) {
    auto& ui = e.system<engine::UiSystem>();
    ui.refresh();
    const Vec2 screen(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()));
    const Vec2 lo(20), hi = screen - Vec2(20);
    // The shifts run 0, 70, -70, 140 and so on up to 840 pixels. A place counts only if both press
    // and release miss the interface.
    for (int i = 0; i < 24; ++i) {
        // Try the middle first, then further up and down the screen.
        const int rows = (i + 1) / 2;
        const float shift = static_cast<float>(rows) * 70.0f * (i % 2 ? 1.0f : -1.0f);
        const Vec2 p = glm::clamp(start + Vec2(0, shift), lo, hi);
        if (!ui.pick(p) && !ui.pick(glm::clamp(p + drag, lo, hi))) return p;
    }
    return glm::clamp(start, lo, hi);
}

std::vector<Vec2> AimDrag::throwAt(engine::Engine& e, const engine::Vec3& spot, std::string& why) {
    auto c = NewBallController2::inst();
    const engine::GameObject* held = c ? c->ballManagerContainer.get() : nullptr;
    const auto* holder = held ? held->getComponent<BallHolderValues>() : nullptr;
    if (!c || !c->isActiveAndEnabled() || !c->startEnded() || !c->target || !c->boundBall() || !holder || !holder->isReady) {
        why = "no ball waits to be aimed";
        return {};
    }
    const engine::Vec3 ball = c->boundBall()->position();
    const engine::Vec3 from = c->target->position();
    const auto aim = Ballistics::aimPointFor(ball, spot, from.y, c->gravity);
    if (!aim || std::abs(aim->x) >= NewBallController2::kSideLimit || aim->z >= NewBallController2::DepthLimit() ||
        std::abs(aim->z - ball.z) < NewBallController2::kMinReleaseDepth) {
        why = "no throw within the aim bounds comes down there";
        return {};
    }
    const Vec2 drag = between(from, *aim);
    const Vec2 screen(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()));
    // Without a main camera the drag stays centred on the screen.
    Vec2 start = screen * 0.5f - drag * 0.5f;
    if (const auto* camera = engine::Camera::main()) start = Vec2(camera->worldToScreenPoint(ball));
    for (int a = 0; a < 2; ++a) {
        // Both ends on the screen where the drag fits; centred where it does not.
        const float lo = std::max(0.0f, -drag[a]), hi = screen[a] - std::max(0.0f, drag[a]);
        // On a width of 1080, a drag of 300 allows starts from 0 to 780; a drag of 1200 runs from
        // -60 to 1140.
        start[a] = lo <= hi ? std::clamp(start[a], lo, hi) : (screen[a] - drag[a]) * 0.5f;
    }
    start = clearStart(e, start, drag);
    // A zero drag still gets one move. 100 pixels give three moves, so four points, each measured
    // from the start so that rounding does not add up.
    const int moves = std::max(1, static_cast<int>(std::ceil(glm::length(drag) / kMaxStepPixels)));
    std::vector<Vec2> path{start};
    for (int i = 1; i <= moves; ++i) path.push_back(start + drag * (static_cast<float>(i) / static_cast<float>(moves)));
    return path;
}

}  // namespace host
