/*
 * Builds the small scenes the physics tests share and records what their objects feel. The helpers
 * create a GameObject on the given engine, place it, add its collider and hand back a reference,
 * so a test can go on changing it. A box has no Rigidbody of its own, whereas a ball has one and
 * can start with a velocity. ContactLog is a component to add to such an object: its callbacks all
 * go through note(), which stores an Event that the test counts later.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// Records every contact its object hears; `react` lets a test act inside the callback.
struct ContactLog : engine::Component {
    struct Event {
        std::string what;  // "triggerEnter", "collisionExit", ...
        // The name is copied, so the record can still be read after the other object is gone.
        std::string other;
        // Stays 0 for trigger events and for collisionExit, which note no contact points.
        int contacts = 0;
    };
    std::vector<Event> events;
    std::function<void(ContactLog&, const std::string& what, engine::Collider& other)> react;

    // An empty `other` matches any partner, so count("triggerEnter") adds up the entries from
    // every object.
    int count(const std::string& what, const std::string& other = {}) const {
        int n = 0;
        for (auto& e : events) n += e.what == what && (other.empty() || e.other == other);
        return n;
    }
    void note(const std::string& what, engine::Collider& other, int contacts = 0) {
        // Stored before `react` runs, so a callback that calls count() already finds the event it
        // is reacting to.
        events.push_back({what, other.gameObject().name(), contacts});
        if (react) react(*this, what, other);
    }
    void onTriggerEnter(engine::Collider& o) override { note("triggerEnter", o); }
    void onTriggerStay(engine::Collider& o) override { note("triggerStay", o); }
    void onTriggerExit(engine::Collider& o) override { note("triggerExit", o); }
    void onCollisionEnter(const engine::Collision& c) override { note("collisionEnter", *c.collider, int(c.contacts.size())); }
    void onCollisionStay(const engine::Collision& c) override { note("collisionStay", *c.collider, int(c.contacts.size())); }
    void onCollisionExit(const engine::Collision& c) override { note("collisionExit", *c.collider); }
};

inline engine::GameObject& box(engine::Engine& e, const std::string& name, engine::Vec3 pos, engine::Vec3 size, bool trigger = false,
                               engine::Transform* parent = nullptr) {
    auto& g = e.createObject(name, parent);
    // Local to `parent`; without a parent this is the world position.
    g.transform().setLocalPosition(pos);
    auto& c = g.addComponent<engine::BoxCollider>();
    c.setSize(size);
    c.setTrigger(trigger);
    return g;
}

inline engine::GameObject& ball(engine::Engine& e, const std::string& name, engine::Vec3 pos, float radius,
                                engine::Vec3 velocity = engine::Vec3(0)) {
    auto& g = e.createObject(name);
    g.transform().setPosition(pos);
    g.addComponent<engine::SphereCollider>().setRadius(radius);
    g.addComponent<engine::Rigidbody>().setVelocity(velocity);
    return g;
}

// A cup open at the top: floor, four walls and a trigger volume inside, all children of `name`.
inline engine::GameObject& cup(engine::Engine& e, const std::string& name, engine::Vec3 pos, float width = 0.3f, float height = 0.3f) {
    auto& root = e.createObject(name);
    root.transform().setPosition(pos);
    auto* t = &root.transform();
    // With the default 0.3 the walls are centred on x = ±0.15 and 0.02 thick, so their inner faces
    // are at ±0.14.
    const float w = width, h = height, th = 0.02f;
    box(e, "Floor", {0, th / 2, 0}, {w, th, w}, false, t);
    box(e, "WallL", {-w / 2, h / 2, 0}, {th, h, w}, false, t);
    box(e, "WallR", {w / 2, h / 2, 0}, {th, h, w}, false, t);
    box(e, "WallB", {0, h / 2, -w / 2}, {w, h, th}, false, t);
    box(e, "WallF", {0, h / 2, w / 2}, {w, h, th}, false, t);
    // Kept clear of the solid parts. By default it is 0.26 wide, 0.01 short of the walls on either
    // side, and reaches from y = 0.12 - 0.09 = 0.03 to 0.21: above the floor's top at 0.02 and
    // below the rim at 0.3.
    box(e, "Inside", {0, h * 0.4f, 0}, {w - 2 * th, h * 0.6f, w - 2 * th}, true, t);
    return root;
}

}  // namespace physics_test
