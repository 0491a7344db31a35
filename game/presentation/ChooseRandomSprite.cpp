/*
 * Puts a random entry of its list on the image at each enable; draws are independent, so the same
 * sprite may come up twice running.
 */
#include "game/presentation/ChooseRandomSprite.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

LOBSHOT_REGISTER(ChooseRandomSprite, "ChooseRandomSprite").field("Sprites", &ChooseRandomSprite::Sprites);

void ChooseRandomSprite::onEnable() {
    if (!image) image = getComponent<engine::Image>();
    if (!image || Sprites.empty()) return;
    image->sprite = Sprites[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(Sprites.size())))];
}
