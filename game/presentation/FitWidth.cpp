/*
 * Measures how much world width the camera sees at the object's depth and scales the object down
 * when it needs more. awake keeps the built scale, and each Fit starts from that, so repeated fits
 * do not compound. lateUpdate fits again when the screen size differs from the one last fitted.
 */
#include "game/presentation/FitWidth.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

LOBSHOT_REGISTER(FitWidth, "FitWidth").field("width", &FitWidth::width);

void FitWidth::awake() { built_ = transform().localScale(); }

void FitWidth::lateUpdate() {
    if (engine().screenWidth() != fittedW_ || engine().screenHeight() != fittedH_) Fit();
}

void FitWidth::Fit() {
    const auto* camera = engine::Camera::main();
    if (!camera || width <= 0) return;
    // Stored only once there is a camera, so until then lateUpdate tries again every frame.
    fittedW_ = engine().screenWidth(), fittedH_ = engine().screenHeight();
    const float depth = camera->worldToScreenPoint(transform().position()).z;
    if (depth <= 0) return;
    const float midY = static_cast<float>(fittedH_) / 2;
    const float across = glm::distance(camera->screenToWorldPoint({0, midY, depth}),
                                       camera->screenToWorldPoint({static_cast<float>(fittedW_), midY, depth}));
    const float parent = transform().parent() ? std::abs(transform().parent()->lossyScale().x) : 1.0f;
    const float needed = width * std::abs(built_.x) * parent;
    // Needing 10 units where 8 are visible gives a factor of 0.8; where 12 are visible the minimum
    // holds it at 1.
    transform().setLocalScale(built_ * std::min(1.0f, across / needed));
}
