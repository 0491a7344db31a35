#pragma once
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
struct Body2DProxy;

// A 2D collider as the world keeps it; Box2D owns the body and fixture memory.
struct Collider2DProxy {
    Collider2D* owner = nullptr;
    std::uint64_t id = 0;
    b2Body* alone = nullptr;  // its own static body when it has no Rigidbody2D
    b2Fixture* fixture = nullptr;
    Body2DProxy* body = nullptr;
    std::uint64_t version = 0;
    Vec2 scale{1};
    bool trigger = false;
};

}  // namespace engine
