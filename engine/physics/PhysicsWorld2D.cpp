/*
 * Keeps a Box2D world in step with the engine's 2D colliders and bodies and reports trigger
 * overlaps to the components on both sides. A collider becomes a fixture on the nearest body at or
 * above it, or on a static body of its own. Each step pulls transforms moved from outside into
 * Box2D, simulates, writes awake bodies back, tests triggers by hand and sends the changes.
 * Version numbers stored in the proxies tell outside moves from the world's own writes, so
 * whatever writes a transform here must store its new version too.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/physics/Body2DProxy.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collider2DProxy.h"
#include "engine/physics/ComponentMessage.h"
#include "engine/physics/PairRules.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8, kPositionIterations = 3;

// gravity_ is declared before world_ in the class, so it already holds its default when the
// constructor below converts it for Box2D.
b2Vec2 b2(const Vec2& v) { return {v.x, v.y}; }
// Turn about z, read off where the transform sends its x axis.
float angleOf(const Transform& t) {
    // A quarter turn about z sends the x axis to (0, 1), and atan2(1, 0) gives pi/2.
    const Vec3 x = t.rotation() * Vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}
b2Transform bodyPlace(const Transform& t) {
    const Vec3 p = t.position();
    return {b2Vec2(p.x, p.y), b2Rot(angleOf(t))};
}
b2Transform colliderPlace(const Collider2D& c) {
    const Transform& t = c.transform();
    // The offset is given in the collider's own space, so it has to pass through the transform to
    // become a world position.
    const Vec3 p = t.transformPoint(Vec3(c.offset(), 0));
    return {b2Vec2(p.x, p.y), b2Rot(angleOf(t))};
}
// Taken without sign, so mirroring an object leaves its stored scale equal and causes no rebuild
// in syncTransforms.
Vec2 scale2(const Transform& t) { return Vec2(glm::abs(t.lossyScale())); }

// attach stores the proxy's address in the fixture. Proxies are held by unique_ptr, so growth of
// colliders_ does not move them and the address stays valid until the proxy is erased.
Collider2DProxy* proxyOf(b2Fixture* f) { return reinterpret_cast<Collider2DProxy*>(f->GetUserData().pointer); }

struct Candidates : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        // Returning true keeps the query going; false would end it at the first fixture.
        return true;
    }
    std::vector<b2Fixture*> found;
};

}  // namespace

PhysicsWorld2D::PhysicsWorld2D(Engine& engine) : engine_(engine), world_(std::make_unique<b2World>(b2(gravity_))) {}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Box2D frees bodies and fixtures with the world; the components only need to let go.
    for (auto& p : colliders_)
        if (p->owner) p->owner->setProxy(nullptr, nullptr);
    for (auto& b : bodies_)
        if (b->owner) b->owner->setProxy(nullptr, nullptr);
    colliders_.clear();
    bodies_.clear();
    world_.reset();
}

void PhysicsWorld2D::setGravity(const Vec2& g) {
    gravity_ = g;
    world_->SetGravity(b2(g));
    // Box2D does not integrate sleeping bodies, so without this a resting body would ignore the
    // new gravity.
    for (auto& b : bodies_) b->body->SetAwake(true);
}

// ---- colliders ----

Body2DProxy* PhysicsWorld2D::findBody(const Collider2D& c, const Body2DProxy* leaving) const {
    // The search starts at the collider's own object and climbs, so the nearest body wins. A body
    // that is leaving still has its proxy while its parts are handed on, so it has to be skipped
    // by name.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody2D>(); rb && rb->proxy() && rb->proxy() != leaving) return rb->proxy();
    return nullptr;
}

// Builds the fixture from the current transforms and records the scale and version it was built
// from. The proxy must hold no fixture on entry: detach it first, or clear its pointers when its
// body is destroyed.
void PhysicsWorld2D::attach(Collider2DProxy& p, const Body2DProxy* leaving) {
    changed_ = true;
    Collider2D& c = *p.owner;
    p.scale = scale2(c.transform());
    p.version = c.transform().version();
    p.body = findBody(c, leaving);
    b2Body* on = nullptr;
    b2Transform place;
    if (p.body) {
        on = p.body->body;
        // The collider's place in the body's frame: with an unturned body at (3, 0) and a collider
        // at (5, 1), the shape is built around (2, 1).
        place = b2MulT(bodyPlace(p.body->owner->transform()), colliderPlace(c));
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        const b2Transform at = colliderPlace(c);
        def.position = at.p;
        def.angle = at.q.GetAngle();
        p.alone = world_->CreateBody(&def);
        on = p.alone;
        // The static body itself stands at the collider's place, so the shape needs no offset, and
        // a later move only has to set the body's transform.
        place.SetIdentity();
    }
    // CreateFixture clones the shape, so this one may be freed on return.
    const std::unique_ptr<b2Shape> shape = c.makeShape(p.scale, place);
    b2FixtureDef fd;
    fd.shape = shape.get();
    fd.density = 1;
    fd.friction = 0.4f;
    fd.isSensor = p.trigger;
    // Triggers are tested by hand after the step; Box2D need not pair them.
    if (p.trigger) fd.filter.maskBits = 0;
    // The query in collectTriggers gets back from a fixture to its collider through this pointer.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&p);
    p.fixture = on->CreateFixture(&fd);
    if (p.body) {
        p.body->parts.push_back(&p);
        // Adding a fixture with density makes Box2D recompute the body's mass from its shapes, so
        // the mass set on the component has to be applied again. The same holds after
        // DestroyFixture in detach.
        applySettings(*p.body);
    }
}

void PhysicsWorld2D::detach(Collider2DProxy& p) {
    changed_ = true;
    if (p.body) {
        p.body->body->DestroyFixture(p.fixture);
        std::erase(p.body->parts, &p);
        applySettings(*p.body);
    } else if (p.alone) {
        world_->DestroyBody(p.alone);
    }
    p.fixture = nullptr;
    p.alone = nullptr;
    p.body = nullptr;
}

void PhysicsWorld2D::addCollider(Collider2D& c) {
    if (c.proxy()) return;
    auto owned = std::make_unique<Collider2DProxy>();
    Collider2DProxy& p = *owned;
    p.owner = &c;
    p.id = nextId_++;
    p.trigger = c.isTrigger();
    colliders_.push_back(std::move(owned));
    // The proxy must be in place before attach, and the id is fresh on each add, so contacts of an
    // earlier stay cannot match this one.
    c.setProxy(&p, this);
    attach(p);
}

void PhysicsWorld2D::removeCollider(Collider2D& c) {
    Collider2DProxy* p = c.proxy();
    if (!p) return;
    // The id is copied out because the proxy is gone by the time the exits are sent. Sending comes
    // last, so handlers run when the collider has fully left the world.
    const std::uint64_t id = p->id;
    detach(*p);
    std::erase_if(colliders_, [p](const auto& q) { return q.get() == p; });
    c.setProxy(nullptr, nullptr);
    sendExits(id);
}

// Swaps only the fixture. The proxy and its id stay, so a pair that still overlaps keeps the same
// ids.
void PhysicsWorld2D::colliderShapeChanged(Collider2D& c) {
    Collider2DProxy* p = c.proxy();
    if (!p) return;
    detach(*p);
    p->trigger = c.isTrigger();
    attach(*p);
}

void PhysicsWorld2D::forget(Collider2DProxy& p) {
    changed_ = true;
    if (p.body) {
        p.body->body->DestroyFixture(p.fixture);
        std::erase(p.body->parts, &p);
    } else if (p.alone) {
        world_->DestroyBody(p.alone);
    }
    const std::uint64_t id = p.id;
    std::erase_if(colliders_, [&p](const auto& q) { return q.get() == &p; });
    // The taken contacts are dropped without an exit message, unlike in removeCollider.
    contacts_.takeInvolving(id);
}

Rigidbody2D* PhysicsWorld2D::attachedBody(const Collider2DProxy& p) const { return p.body ? p.body->owner : nullptr; }

// ---- bodies ----

void PhysicsWorld2D::addBody(Rigidbody2D& rb) {
    if (rb.proxy()) return;
    auto owned = std::make_unique<Body2DProxy>();
    Body2DProxy& b = *owned;
    b.owner = &rb;
    b2BodyDef def;
    const b2Transform at = bodyPlace(rb.transform());
    def.position = at.p;
    def.angle = at.q.GetAngle();
    def.linearVelocity = b2(rb.heldVelocity);
    // Components hold angular velocity in degrees per second and Box2D in radians: 180 becomes pi.
    // removeBody converts back, so a body that is removed and added again carries on with its
    // motion.
    def.angularVelocity = glm::radians(rb.heldAngularVelocity);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body = world_->CreateBody(&def);
    b.version = rb.transform().version();
    bodies_.push_back(std::move(owned));
    rb.setProxy(&b, this);
    // Colliders already in the world move over if the new body is now their nearest one, whether
    // they stood alone or hung on a body further up. findBody sees the new body only because its
    // proxy was set just above.
    for (auto& p : colliders_)
        if (p->owner->transform().isChildOf(rb.transform()) && findBody(*p->owner, nullptr) == &b) {
            detach(*p);
            attach(*p);
        }
    applySettings(b);
}

void PhysicsWorld2D::removeBody(Rigidbody2D& rb) {
    Body2DProxy* b = rb.proxy();
    if (!b) return;
    rb.heldVelocity = Vec2(b->body->GetLinearVelocity().x, b->body->GetLinearVelocity().y);
    rb.heldAngularVelocity = glm::degrees(b->body->GetAngularVelocity());
    // A copy, because the list is cleared before the parts are attached elsewhere. DestroyBody
    // frees their fixtures, so the pointers are nulled here and detach must not run on them.
    const auto parts = b->parts;
    for (auto* p : parts) p->fixture = nullptr, p->body = nullptr;
    b->parts.clear();
    world_->DestroyBody(b->body);
    // The proxy b must outlive this loop: findBody compares against it while rb still points to
    // it.
    for (auto* p : parts) attach(*p, b);
    std::erase_if(bodies_, [b](const auto& q) { return q.get() == b; });
    rb.setProxy(nullptr, nullptr);
}

void PhysicsWorld2D::forget(Body2DProxy& b) {
    changed_ = true;
    // The parts stay registered without a fixture, which is why collectTriggers checks for one.
    for (auto* p : b.parts) p->fixture = nullptr, p->body = nullptr;
    world_->DestroyBody(b.body);
    std::erase_if(bodies_, [&b](const auto& q) { return q.get() == &b; });
}

void PhysicsWorld2D::bodySettingsChanged(Rigidbody2D& rb) {
    if (Body2DProxy* b = rb.proxy()) applySettings(*b);
}

void PhysicsWorld2D::applySettings(Body2DProxy& b) {
    Rigidbody2D& rb = *b.owner;
    b2Body& body = *b.body;
    // Indexed by the value of RigidbodyType2D, so the order here has to follow that enum.
    static constexpr b2BodyType types[] = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};
    body.SetType(types[static_cast<int>(rb.bodyType())]);
    body.SetGravityScale(rb.gravityScale());
    body.SetLinearDamping(rb.drag());
    body.SetAngularDamping(rb.angularDrag());
    body.SetFixedRotation(rb.freezeRotation());
    if (rb.bodyType() == RigidbodyType2D::Dynamic) {
        // Shapes give the balance and inertia; the body's mass scales them.
        body.ResetMassData();
        b2MassData md;
        body.GetMassData(&md);
        // Box2D replaces a mass of zero or less with 1, so a tiny positive floor keeps a massless
        // body light.
        const float m = std::max(rb.mass(), 1e-6f);
        if (md.mass > 0) {
            // Inertia grows in proportion to mass for the same shape: if the shapes give mass 2
            // and the component asks for 6, the inertia is tripled.
            md.I *= m / md.mass;
        } else {
            md.center.SetZero();
            md.I = 0;
        }
        md.mass = m;
        body.SetMassData(&md);
    }
    body.SetAwake(true);
}

// ---- stepping ----

void PhysicsWorld2D::syncTransforms() {
    for (auto& p : colliders_) {
        const Transform& t = p->owner->transform();
        // Colliders on a body are left to the second loop, where their place depends on the
        // body's.
        if (!p->alone || t.version() == p->version) continue;
        // Scale is built into the shape, so a new scale needs a new fixture, while a plain move
        // only shifts the static body.
        if (scale2(t) != p->scale) {
            colliderShapeChanged(*p->owner);
            continue;
        }
        p->version = t.version();
        const b2Transform at = colliderPlace(*p->owner);
        p->alone->SetTransform(at.p, at.q.GetAngle());
        changed_ = true;
    }
    for (auto& b : bodies_) {
        const Transform& t = b->owner->transform();
        // Gathered first because colliderShapeChanged removes and re-adds entries in b->parts,
        // which would break a loop over it.
        std::vector<Collider2DProxy*> moved;
        for (auto* p : b->parts)
            if (&p->owner->transform() != &t && p->owner->transform().version() != p->version) moved.push_back(p);
        for (auto* p : moved) colliderShapeChanged(*p->owner);  // a part moved within its body
        if (t.version() == b->version) continue;
        b->version = t.version();
        const b2Transform at = bodyPlace(t);
        b->body->SetTransform(at.p, at.q.GetAngle());
        b->body->SetAwake(true);
        for (auto* p : b->parts) p->version = p->owner->transform().version();
    }
}

void PhysicsWorld2D::writeBack(Body2DProxy& b) {
    // A sleeping body has not moved, so its transform and version are left untouched.
    if (b.body->GetType() == b2_staticBody || !b.body->IsAwake()) return;
    Transform& t = b.owner->transform();
    const b2Vec2 p = b.body->GetPosition();
    // Box2D knows no depth, so z is kept from the transform.
    t.setPosition({p.x, p.y, t.position().z});
    t.setRotation(glm::angleAxis(b.body->GetAngle(), Vec3(0, 0, 1)));
    // Storing the versions after the write keeps the next syncTransforms from taking the
    // simulation's own motion for an outside move, which would wake the bodies and rebuild their
    // parts every step.
    b.version = t.version();
    for (auto* part : b.parts) part->version = part->owner->transform().version();
}

void PhysicsWorld2D::collectTriggers() {
    scratch_.clear();
    Candidates q;
    for (auto& owned : colliders_) {
        Collider2DProxy& p = *owned;
        if (!p.trigger || !p.fixture) continue;
        q.found.clear();
        // The query compares bounding boxes only, so its finds are candidates until b2TestOverlap
        // checks the real shapes.
        world_->QueryAABB(&q, p.fixture->GetAABB(0));
        for (b2Fixture* f : q.found) {
            Collider2DProxy* o = proxyOf(f);
            if (!o || o == &p) continue;
            // A trigger on a body skips the parts of that same body. A trigger without one skips
            // only body-less colliders of its own assembly, so a relative that has a body is still
            // reported.
            if (p.body ? p.body == o->body : !o->body && sameAssembly(p.owner->gameObject(), o->owner->gameObject())) continue;
            if (!b2TestOverlap(p.fixture->GetShape(), 0, f->GetShape(), 0, p.fixture->GetBody()->GetTransform(),
                               f->GetBody()->GetTransform()))
                continue;
            // Smaller id first. Two overlapping triggers find each other, and ids 7 and 4 give a =
            // 4, b = 7 from either side.
            const bool swap = p.id > o->id;
            Contact c;
            c.a = swap ? o->id : p.id, c.b = swap ? p.id : o->id;
            c.first = swap ? o->owner : p.owner, c.second = swap ? p.owner : o->owner;
            scratch_.push_back(c);
        }
    }
}

void PhysicsWorld2D::fixedStep(float dt) {
    if (dt <= 0) return;
    syncTransforms();
    // Without a body nothing moves by itself: until a collider is placed, moved or taken out, a
    // step would find the very pairs it found last time (a parked reward wheel, an empty world).
    if (bodies_.empty() && !changed_) return;
    // Cleared before the reports go out, so a collider that a handler adds or removes counts as a
    // change for the next step.
    changed_ = false;
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (auto& b : bodies_) writeBack(*b);
    collectTriggers();
    contacts_.advance(
        scratch_, [](Contact&, const Contact&) {}, changes_);
    contacts_.deliver(
        changes_, [this](const Contact& c) { return registered(c.first, c.a) && registered(c.second, c.b); },
        [this](ContactChange change, const Contact& c) {
            // Components hear of enters and exits only; a pair that goes on touching is silent.
            if (change != ContactChange::Stay) deliver(change, c);
        });
}

// ---- notifications ----

bool PhysicsWorld2D::registered(const Collider2D* c, std::uint64_t id) const {
    // The id check matters when a collider left and came back in the meantime: it has a proxy
    // again but a new id, so the old contact no longer speaks for it.
    return c->handle()->object && c->proxy() && c->proxy()->id == id;
}

void PhysicsWorld2D::sendExits(std::uint64_t id) {
    for (const Contact& c : contacts_.takeInvolving(id)) deliver(ContactChange::Exit, c);
}

void PhysicsWorld2D::deliver(ContactChange change, const Contact& c) {
    for (bool firstSide : {true, false}) {
        Collider2D* self = firstSide ? c.first : c.second;
        Collider2D* other = firstSide ? c.second : c.first;
        if (!self->handle()->object || !other->handle()->object) continue;
        // Checked again for each side, since the first side's handler may have removed a collider.
        // Exits skip this check because removeCollider clears the proxy before sending them.
        if (change == ContactChange::Enter && (!registered(self, firstSide ? c.a : c.b) || !registered(other, firstSide ? c.b : c.a)))
            continue;
        GameObject& own = self->gameObject();
        Rigidbody2D* body = self->attachedRigidbody();
        // Null when the body sits on the collider's own object, so that object is not told twice.
        GameObject* bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;
        for (GameObject* g : {&own, bodyObject}) {
            if (!g) continue;
            if (change == ContactChange::Exit) {
                if (!isDying(*g)) sendToComponents(*g, "onTriggerExit2D", [&](Component& r) { r.onTriggerExit2D(*other); });
            } else {
                sendToComponents(*g, "onTriggerEnter2D", [&](Component& r) { r.onTriggerEnter2D(*other); });
            }
        }
    }
}

}  // namespace engine
