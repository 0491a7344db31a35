#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};  // points away from the other collider, towards the receiver
};

// A contact as the receiving object sees it: everything here describes the other side.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the other body's object, or the other collider's
    Rigidbody* rigidbody = nullptr;
    Vec3 relativeVelocity{0};  // the other side's velocity minus ours, before the step resolved it
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
