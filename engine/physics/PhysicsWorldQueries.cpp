/*
 * Answers ray and sphere queries by running them through Bullet and turning its objects back into
 * engine colliders. Each query first calls syncTransforms and updateAabbs, so that the test
 * doesn't run on stale bounds. A callback then gathers Bullet's raw results, resolve maps them to
 * collider proxies, and the list is sorted before it is returned. raycast takes the front of
 * raycastAll's list, so the two agree on filtering and order.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldPlace.h"

namespace engine {
namespace {

// With all set, every reported hit is kept; without it, each new hit replaces the last and
// shortens the ray, which leaves the nearest.
struct RayHits : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int index;
        btScalar fraction;
        btVector3 normal;
    };
    RayHits(bool all_, bool triggers_) : all(all_), triggers(triggers_) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        // The base class filter has already passed here. An object without contact response counts
        // as a trigger and gets through only if triggers were asked for.
        return triggers || static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet may hand over the normal in the object's own space, so it is turned by the
        // object's basis to make each stored normal a world one.
        const btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // For a compound shape Bullet puts the child's number in m_triangleIndex; -1 marks a hit
        // that came with no shape info.
        Hit h{r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1, r.m_hitFraction, n};
        m_collisionObject = r.m_collisionObject;
        if (all) {
            hits.push_back(h);
            // The fraction is returned unchanged, so Bullet goes on testing the full ray and also
            // reports what lies behind this hit.
            return m_closestHitFraction;
        }
        hits.assign(1, h);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    bool all, triggers;
    std::vector<Hit> hits;
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(const btCollisionObject* probe_, bool triggers_) : probe(probe_), triggers(triggers_) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        return triggers || static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0, const btCollisionObjectWrapper* w1, int,
                             int i1) override {
        // Bullet may pass the probe on either side of the pair, so the other object is picked
        // together with its own index.
        const bool probeFirst = w0->getCollisionObject() == probe;
        ColliderProxy* p = resolve((probeFirst ? w1 : w0)->getCollisionObject(), probeFirst ? i1 : i0);
        // Bullet calls this once per contact point, so one collider can turn up several times; the
        // search keeps each proxy in the list once.
        if (p && std::find(found.begin(), found.end(), p) == found.end()) found.push_back(p);
        return 0;
    }
    const btCollisionObject* probe;
    bool triggers;
    std::vector<ColliderProxy*> found;
};

}  // namespace

// ---- queries ----

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit, bool hitTriggers) {
    auto hits = raycastAll(origin, direction, maxDistance, hitTriggers);
    if (hits.empty()) return false;
    // The list is sorted by distance, so its front is the nearest hit. A caller that only needs
    // yes or no may pass null, and on a miss *hit stays untouched.
    if (hit) *hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, bool hitTriggers) {
    std::vector<RaycastHit> out;
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return out;
    syncTransforms();
    bt_->world.updateAabbs();
    const float dist = std::min(maxDistance, kRayLimit);
    const Vec3 dir = direction / len;
    const btVector3 from = bt(origin), to = bt(origin + dir * dist);
    RayHits cb(true, hitTriggers);
    bt_->world.rayTest(from, to, cb);
    for (auto& h : cb.hits) {
        ColliderProxy* p = resolve(h.object, h.index);
        if (!p) continue;
        RaycastHit r;
        // The fraction runs over the cut length: 0.25 of a 40 unit ray is 10. As dir is
        // normalised, the length of the caller's direction has no effect.
        r.distance = static_cast<float>(h.fraction) * dist;
        r.point = origin + dir * r.distance;
        // Normalising a zero vector would give NaN, so a zero normal is passed on as zero.
        r.normal = glm::length(vec(h.normal)) > 0 ? glm::normalize(vec(h.normal)) : Vec3(0);
        r.collider = p->owner;
        r.rigidbody = attachedBody(*p);
        r.transform = &p->owner->transform();
        out.push_back(r);
    }
    // Bullet doesn't report hits by distance; the stable sort leaves equally distant ones in the
    // order they came.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, bool hitTriggers) {
    std::vector<Collider*> out;
    if (!(radius >= 0)) return out;
    syncTransforms();
    bt_->world.updateAabbs();
    // A zero radius is accepted and widened to a tiny sphere. Shape and probe live on the stack
    // and are never added to the world.
    btSphereShape sphere(std::max(radius, 1e-6f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(pose(center, Quat(1, 0, 0, 0)));
    Overlaps cb(&probe, hitTriggers);
    bt_->world.contactTest(&probe, cb);
    // Sorting by id makes the result independent of the order in which Bullet found the contacts.
    std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (auto* p : cb.found) out.push_back(p->owner);
    return out;
}

}  // namespace engine
