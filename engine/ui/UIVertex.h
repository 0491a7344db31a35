#pragma once
#include "engine/core/Math.h"

namespace engine {

// One corner of an interface mesh: local canvas units around the element's pivot, a colour and a
// texture coordinate (v runs up the picture).
struct UIVertex {
    Vec3 position{0};
    Color color = Color::white();
    Vec2 uv0{0};

    static UIVertex simpleVert() { return {}; }
};

}  // namespace engine
