/*
 * Sets one random entry of its material list as the renderer's shared material on start; with no
 * renderer or an empty list the look stays as it was.
 */
#include "game/presentation/ChooseRandomMaterial.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

LOBSHOT_REGISTER(ChooseRandomMaterial, "ChooseRandomMaterial").field("colorsMaterials", &ChooseRandomMaterial::colorsMaterials);

void ChooseRandomMaterial::start() {
    if (!renderer) renderer = getComponent<engine::Renderer>();
    if (!renderer || colorsMaterials.empty()) return;
    renderer->setSharedMaterial(
        colorsMaterials[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(colorsMaterials.size())))]);
}
