#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Shape;
struct b2Transform;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;
struct Collider2DProxy;

// A 2D collision area in the x–y plane of its transform (turning about z). Without a Rigidbody2D
// above it, it is static and follows its transform; a trigger reports overlaps with any collider.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    Vec2 offset() const { return offset_; }
    void setOffset(const Vec2& o);
    Rigidbody2D* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

    // Physics plumbing: the shape at this scale, placed by `place` (the offset already in it).
    virtual std::unique_ptr<b2Shape> makeShape(const Vec2& scale, const b2Transform& place) const = 0;
    Collider2DProxy* proxy() const { return proxy_; }
    void setProxy(Collider2DProxy* p, PhysicsWorld2D* world) { proxy_ = p, world_ = p ? world : nullptr; }

protected:
    void shapeChanged();

private:
    bool trigger_ = false;
    Vec2 offset_{0};
    Collider2DProxy* proxy_ = nullptr;
    PhysicsWorld2D* world_ = nullptr;
};

}  // namespace engine
