#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws the particles of the ParticleSystem on its object as quads, each showing the material's
// texture (a soft round dot without one) tinted by the particle's colour.
class ParticleSystemRenderer : public Renderer {
public:
    enum class RenderMode { Billboard, Horizontal, Vertical };
    RenderMode renderMode = RenderMode::Billboard;
};

}  // namespace engine
