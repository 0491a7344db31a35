/*
 * Ties a Rigidbody2D to its Box2D body and its collider proxies, all through raw pointers.
 */
#pragma once
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

namespace engine {

class Rigidbody2D;
struct Collider2DProxy;

struct Body2DProxy {
    Rigidbody2D* owner = nullptr;
    b2Body* body = nullptr;
    std::vector<Collider2DProxy*> parts;
    std::uint64_t version = 0;
};

}  // namespace engine
