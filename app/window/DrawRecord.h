#pragma once
#include <string>

#include "engine/core/Math.h"

namespace window {

// One thing the renderer drew, kept for tests and screenshots: what, where on the screen
// (pixels, origin bottom-left), in which colour.
struct DrawRecord {
    std::string kind;    // "image", "text", "mesh", "line", "particles", "sprite", "worldText", "trail"
    std::string object;  // path of the object from its root
    engine::Vec2 min{0}, max{0};
    engine::Color color;
    std::string text;  // texts and sprite names
};

}  // namespace window
