#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld2D;
struct Body2DProxy;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A simulated 2D body in the x–y plane of its transform; its colliders and those below it are its
// shape. A kinematic body moves by its velocities only; a static one not at all.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D t);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);

    Vec2 velocity() const;
    void setVelocity(const Vec2& v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);

    Vec2 position() const;
    float rotation() const;  // degrees about z
    // Places the body (and its transform) at once.
    void MovePosition(const Vec2& p);
    void MoveRotation(float degrees);

    void onEnable() override;
    void onDisable() override;

    Body2DProxy* proxy() const { return proxy_; }
    void setProxy(Body2DProxy* p, PhysicsWorld2D* world) { proxy_ = p, world_ = p ? world : nullptr; }
    // Values held until the body is in a world.
    Vec2 heldVelocity{0};
    float heldAngularVelocity = 0;

private:
    void changed();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    Body2DProxy* proxy_ = nullptr;
    PhysicsWorld2D* world_ = nullptr;
};

}  // namespace engine
