/*
 * Switches its own object off as it wakes if the current settings hold an empty store link.
 */
#include "game/presentation/ShownWithStoreLink.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"

LOBSHOT_REGISTER(ShownWithStoreLink, "ShownWithStoreLink");

void ShownWithStoreLink::awake() {
    if (engine::Settings::current().storeLink.empty()) gameObject().setActive(false);
}
