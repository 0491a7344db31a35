/*
 * Turns drags into a tilt of the object and reads that tilt back as a 2D input. The rotation
 * itself is the only state: OnDrag changes it, OnEndDrag resets it and Input derives its value
 * from it.
 */
#include "game/minigames/Lever.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerEvent.h"

namespace Prizmora {

LOBSHOT_REGISTER(Lever, "Prizmora.Lever").field("rotationScaler", &Lever::rotationScaler).field("maxAngle", &Lever::maxAngle);

namespace {
const engine::Vec3 kUp(0, 1, 0), kForward(0, 0, 1), kRight(1, 0, 0);

float degreesBetween(const engine::Vec3& a, const engine::Vec3& b) {
    // Rounding can push the dot product just past 1, where acos would give NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}
}  // namespace

void Lever::OnDrag(engine::Vec2 d) {
    engine::Quat r = glm::angleAxis(glm::radians(-rotationScaler * d.x), kForward) *
                     glm::angleAxis(glm::radians(-rotationScaler * d.y), kRight) * transform().rotation();
    // With maxAngle 20, a plain tilt of 25 is scaled by 1 - 5/20 = 0.75 to 18.75 degrees; at 40 or
    // more it falls back to upright.
    const float a = degreesBetween(kUp, r * kUp);
    // Pulled back towards upright by as much as it went past the limit.
    if (a > maxAngle && maxAngle > 0) r = glm::slerp(engine::Quat(1, 0, 0, 0), r, std::max(0.0f, 1 - (a - maxAngle) / maxAngle));
    transform().setRotation(r);
}

void Lever::OnEndDrag() { transform().setRotation(engine::Quat(1, 0, 0, 0)); }

engine::Vec2 Lever::Input() const {
    // The cross product's length is the sine of the tilt, so dividing by the sine of maxAngle
    // gives length 1 at the limit.
    const engine::Vec3 c = glm::cross(kUp, transform().up());
    const float s = std::sin(glm::radians(maxAngle));
    if (s <= 0) return engine::Vec2(0);
    return {c.z / s, c.x / s};
}

void Lever::onPointerDrag(const engine::PointerEvent& e) { OnDrag(e.delta); }
void Lever::onPointerUp(const engine::PointerEvent&) { OnEndDrag(); }

}  // namespace Prizmora
