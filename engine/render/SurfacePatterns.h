#pragma once
#include <string>
#include <vector>

#include "engine/render/SpriteShapes.h"

namespace engine {

// Tiling grey detail pictures for ground and stand surfaces, drawn from seeded noise. Mid grey
// (128) means "the material's own colour": the renderer doubles the picture before tinting, so
// lighter texels brighten and darker ones shade the surface.
class SurfacePatterns {
public:
    static constexpr int kSize = 128;

    // "surfaceHard", "surfaceClay", "surfaceGrass", "surfaceIce", "surfaceSand", "surfaceSeats".
    static const std::vector<std::string>& names();
    static bool has(const std::string& name);
    // An empty image for a name it does not know.
    static SpriteImage make(const std::string& name);
};

}  // namespace engine
