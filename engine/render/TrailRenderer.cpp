/*
 * Keeps a trail's points in a queue, oldest first: each update drops expired points from the
 * front, then may add the current position at the back.
 */
#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

namespace engine {

LOBSHOT_REGISTER(TrailRenderer, "TrailRenderer")
    .base<Renderer>()
    .field("time", &TrailRenderer::time)
    .field("minVertexDistance", &TrailRenderer::minVertexDistance)
    .field("widthStart", &TrailRenderer::widthStart)
    .field("widthEnd", &TrailRenderer::widthEnd)
    .field("colorStart", &TrailRenderer::colorStart)
    .field("colorEnd", &TrailRenderer::colorEnd)
    .field("emitting", &TrailRenderer::emitting);

void TrailRenderer::lateUpdate() {
    now_ = Time::time();
    while (!points_.empty() && now_ - points_.front().bornAt > time) points_.pop_front();
    // With emitting off, old points still expire above, so the ribbon runs out by itself.
    if (!emitting) return;
    const Vec3 p = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) points_.push_back({p, now_});
}

// A lifetime of zero cannot be divided by, so points then count as fully aged.
float TrailRenderer::ageOf(const Point& p) const { return time > 0 ? clamp01(static_cast<float>((now_ - p.bornAt) / time)) : 1.0f; }

}  // namespace engine
