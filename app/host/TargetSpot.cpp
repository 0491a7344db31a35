/*
 * Works out where a ball should come down on a target and how wide the opening is there. shapeOf
 * reads a collider's kind and local size once, so a caller that keeps the shapes can ask spotOf
 * again each frame without repeating the casts. spotOf joins the world boxes of the enabled
 * colliders, triggers and solids apart, and prefers the triggers.
 */
#include "app/host/TargetSpot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Cup.h"

namespace host {

using engine::Vec2;
using engine::Vec3;

Shape shapeOf(engine::Collider& c) {
    Shape s{&c};
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) s.half = box->size() * 0.5f;
    if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&c)) s.half = Vec3(sphere->radius()), s.round = true;
    if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
        s.half = Vec3(capsule->radius());
        // A capsule is longer along its own axis: radius 0.5 and height 2 along y give half sizes
        // 0.5, 1, 0.5. A height below twice the radius leaves a sphere.
        s.half[capsule->direction()] = std::max(capsule->radius(), capsule->height() * 0.5f);
        s.round = true;
    }
    return s;
}

namespace {

// The world box of a collider, rotation left aside: targets stand upright.
void addBounds(const Shape& shape, Vec3& lo, Vec3& hi) {
    const auto& c = *shape.collider;
    const auto& t = c.transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    // Under a scale of (1, 2, 1), a round half size of 0.5 becomes 1 on all axes, a box's only on
    // y.
    const Vec3 half = shape.round ? shape.half * std::max({scale.x, scale.y, scale.z}) : shape.half * scale;
    const Vec3 centre = t.transformPoint(c.center());
    lo = glm::min(lo, centre - half);
    hi = glm::max(hi, centre + half);
}

}  // namespace

Spot spotOf(const Tolvan::ZovoDade::Cup& cup, const std::vector<Shape>& shapes) {
    // The bounds start inside out, so the first box added replaces them.
    Vec3 tlo(1e9f), thi(-1e9f), slo(1e9f), shi(-1e9f);
    bool trigger = false, solid = false;
    for (const auto& shape : shapes) {
        auto* c = shape.collider.get();
        if (!c || !c->enabled()) continue;
        if (c->isTrigger()) {
            addBounds(shape, tlo, thi), trigger = true;
        } else {
            addBounds(shape, slo, shi), solid = true;
        }
    }
    // A trigger box from (-1, 0, -1) to (1, 2, 1) gives the point (0, 2, 0) and half size (1, 1);
    // a solid one gives (0, 1, 0).
    if (trigger) return {{(tlo.x + thi.x) / 2, thi.y, (tlo.z + thi.z) / 2}, Vec2(thi.x - tlo.x, thi.z - tlo.z) * 0.5f};
    if (solid) return {(slo + shi) * 0.5f, Vec2(shi.x - slo.x, shi.z - slo.z) * 0.5f};
    // With no enabled collider the cup's own position stands in, with an opening of no size.
    return {cup.transform().position(), Vec2(0)};
}

Spot spotOf(const Tolvan::ZovoDade::Cup& cup) {
    std::vector<Shape> shapes;
    for (auto* c : cup.gameObject().getComponentsInChildren<engine::Collider>()) shapes.push_back(shapeOf(*c));
    return spotOf(cup, shapes);
}

}  // namespace host
