/*
 * Gives the interface a plain rectangle value for layout, hit tests and clipping.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: lower-left corner and size.
struct Rect {
    Vec2 min{0};
    Vec2 size{0};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    // All four edges count as inside, so a zero-sized rectangle still contains its own corner.
    bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
