#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
struct BodyProxy;

// How a push changes the body. Force and Acceleration act over the next fixed step;
// Impulse and VelocityChange change the velocity at once. Force and Impulse divide by the mass.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// Axes a body may not move along or turn about; flags combine.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool any(RigidbodyConstraints c, RigidbodyConstraints flags) { return (static_cast<int>(c) & static_cast<int>(flags)) != 0; }

// A simulated 3D body on the object's transform; the colliders on it and below it make its shape.
// Its centre of mass is the transform's origin.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const Vec3& w);
    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    bool freezeRotation() const { return any(constraints_, RigidbodyConstraints::FreezeRotation); }
    void setFreezeRotation(bool on);

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    Vec3 position() const;
    Quat rotation() const;
    // Places the body (and its transform) at once; a kinematic body carries along what it touches.
    void movePosition(const Vec3& p);
    void moveRotation(const Quat& q);

    void sleep();
    void wakeUp();
    bool isSleeping() const;

    void onEnable() override;
    void onDisable() override;

    // Physics plumbing.
    BodyProxy* proxy() const { return proxy_; }
    void setProxy(BodyProxy* p, PhysicsWorld* world) { proxy_ = p, world_ = p ? world : nullptr; }
    // Pushes the world applies over the next step and then clears.
    Vec3 pendingAcceleration{0}, pendingTorque{0}, pendingAngularAcceleration{0};
    // Values held until the body is in a world.
    Vec3 heldVelocity{0}, heldAngularVelocity{0};

private:
    void changed();
    void addVelocity(const Vec3& dv);

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    BodyProxy* proxy_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
