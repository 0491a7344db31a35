#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/ContactSet.h"

class b2World;

namespace engine {

class Engine;
class Collider2D;
class Rigidbody2D;
struct Body2DProxy;
struct Collider2DProxy;

// The 2D world on Box2D, stepped with the engine's fixed step. Triggers are found by testing
// their shapes against everything under them, so they report static and kinematic colliders too.
class PhysicsWorld2D : public Subsystem {
public:
    explicit PhysicsWorld2D(Engine& engine);
    ~PhysicsWorld2D() override;

    int order() const override { return -90; }
    void fixedStep(float dt) override;

    Vec2 gravity() const { return gravity_; }
    void setGravity(const Vec2& g);
    void syncTransforms();

    // Component plumbing.
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void colliderShapeChanged(Collider2D& c);
    void forget(Collider2DProxy& p);
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void bodySettingsChanged(Rigidbody2D& rb);
    void forget(Body2DProxy& b);
    Rigidbody2D* attachedBody(const Collider2DProxy& p) const;

    b2World& box2d() { return *world_; }

    struct Contact {
        std::uint64_t a = 0, b = 0;
        Collider2D* first = nullptr;
        Collider2D* second = nullptr;
        bool announced = false;
    };

private:
    void attach(Collider2DProxy& p, const Body2DProxy* leaving = nullptr);
    void detach(Collider2DProxy& p);
    Body2DProxy* findBody(const Collider2D& c, const Body2DProxy* leaving) const;
    void applySettings(Body2DProxy& b);
    void writeBack(Body2DProxy& b);
    void collectTriggers();
    void deliver(ContactChange change, const Contact& c);
    bool registered(const Collider2D* c, std::uint64_t id) const;
    void sendExits(std::uint64_t id);

    Engine& engine_;
    Vec2 gravity_{0, -9.81f};
    std::unique_ptr<b2World> world_;
    std::vector<std::unique_ptr<Collider2DProxy>> colliders_;
    std::vector<std::unique_ptr<Body2DProxy>> bodies_;
    std::uint64_t nextId_ = 1;
    bool changed_ = false;  // a collider placed, moved or taken out since the last step
    ContactSet<Contact> contacts_;
    std::vector<Contact> scratch_;
    std::vector<ContactSet<Contact>::Change> changes_;
};

}  // namespace engine
