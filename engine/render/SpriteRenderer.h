#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// A picture standing in the world, size.x by size.y units, facing -z like a quad.
class SpriteRenderer : public Renderer {
public:
    std::string sprite;  // a sprite name; empty draws a plain rectangle
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    Vec2 size{1, 1};
    bool billboard = false;  // turn to face the camera
};

}  // namespace engine
