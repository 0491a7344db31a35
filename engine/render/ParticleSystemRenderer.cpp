/*
 * Registers the render modes, numbered in their declaration order, and adds the renderMode field
 * to those that Renderer already registers.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

namespace {
[[maybe_unused]] const bool modesNamed = [] {
    registerEnum<ParticleSystemRenderer::RenderMode>({{"Billboard", 0}, {"Horizontal", 1}, {"Vertical", 2}});
    return true;
}();
}  // namespace

LOBSHOT_REGISTER(ParticleSystemRenderer, "ParticleSystemRenderer")
    .base<Renderer>()
    .field("renderMode", &ParticleSystemRenderer::renderMode);

}  // namespace engine
