/*
 * Static game-facing calls that forward their arguments unchanged to the PhysicsWorld of the
 * current engine and hand back its answers, keeping no state of their own.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"

namespace engine {

// Looked up again on each call, so a call reaches whichever engine is current at that moment; a
// cached reference would outlive an engine switch.
static PhysicsWorld& world() { return Engine::current().system<PhysicsWorld>(); }

Vec3 Physics::gravity() { return world().gravity(); }
void Physics::setGravity(const Vec3& g) { world().setGravity(g); }

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit, bool hitTriggers) {
    return world().raycast(origin, direction, maxDistance, hit, hitTriggers);
}

bool Physics::raycast(const Ray& ray, float maxDistance, RaycastHit* hit, bool hitTriggers) {
    return world().raycast(ray.origin, ray.direction, maxDistance, hit, hitTriggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, bool hitTriggers) {
    return world().raycastAll(origin, direction, maxDistance, hitTriggers);
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, bool hitTriggers) {
    return world().overlapSphere(center, radius, hitTriggers);
}

void Physics::syncTransforms() { world().syncTransforms(); }

}  // namespace engine
