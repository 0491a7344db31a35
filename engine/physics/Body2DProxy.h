#pragma once
#include <vector>

#include <box2d/box2d.h>

namespace engine {

class Rigidbody2D;
struct Collider2DProxy;

struct Body2DProxy {
    Rigidbody2D* owner = nullptr;
    b2Body* body = nullptr;
    std::vector<Collider2DProxy*> parts;
    unsigned version = 0;
};

}  // namespace engine
