/*
 * Registers SpriteRenderer with the component registry on top of Renderer, pairing each of its six
 * public members with the name it is registered under.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

LOBSHOT_REGISTER(SpriteRenderer, "SpriteRenderer")
    .base<Renderer>()
    .field("sprite", &SpriteRenderer::sprite)
    .field("color", &SpriteRenderer::color)
    .field("flipX", &SpriteRenderer::flipX)
    .field("flipY", &SpriteRenderer::flipY)
    .field("size", &SpriteRenderer::size)
    .field("billboard", &SpriteRenderer::billboard);

}  // namespace engine
