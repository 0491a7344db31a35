#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// What a press, drag or release tells the object it landed on. Positions in screen pixels, origin
// bottom-left.
struct PointerEvent {
    Vec2 position{0};
    Vec2 delta{0};  // movement since the previous frame
    int button = 0;
    GameObject* target = nullptr;  // the object that took the press
};

}  // namespace engine
