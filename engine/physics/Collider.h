#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

// A 3D collision volume. Without a Rigidbody above it, it is static, and moving its transform
// moves it before the next step; under a body it joins the body's shape. A trigger never pushes
// but reports overlaps with any other collider.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& c);
    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& m);
    // The body this collider moves with, if any.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

    // Physics plumbing.
    // The shape at this world scale, centred on the collider's centre.
    virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const = 0;
    // The radius of the largest sphere the shape holds, for continuous collision.
    virtual float innerRadius(const Vec3& scale) const = 0;
    ColliderProxy* proxy() const { return parked_ ? nullptr : proxy_; }
    // Kept by the world while the collider is switched off, so switching it on again allocates nothing.
    ColliderProxy* parkedProxy() const { return parked_ ? proxy_ : nullptr; }
    void setProxy(ColliderProxy* p, PhysicsWorld* world, bool parked = false) {
        proxy_ = p, world_ = p ? world : nullptr, parked_ = p && parked;
    }

protected:
    // Rebuilds the shape at once when the collider is in a world.
    void shapeChanged();

private:
    bool trigger_ = false;
    Vec3 center_{0};
    PhysicsMaterial material_;
    ColliderProxy* proxy_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    bool parked_ = false;
};

}  // namespace engine
