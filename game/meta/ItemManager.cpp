/*
 * Decides in start() whether a scenery item shows, from the saved environment number and the
 * object's tag; off the ice, an item without the SkiItem tag keeps its active state.
 */
#include "game/meta/ItemManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "game/core/SavedKeys.h"

LOBSHOT_REGISTER(ItemManager, "ItemManager").field("isIceItem", &ItemManager::isIceItem);

void ItemManager::start() {
    const bool ice = engine().store().getInt(SavedKeys::CurrentEnvironmentCounter, 0) == kIceEnvironment;
    const bool ski = gameObject().compareTag("SkiItem");
    if (!ice && !ski) return;
    isIceItem = ice && ski;
    gameObject().setActive(isIceItem);
}
