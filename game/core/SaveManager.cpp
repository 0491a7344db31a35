/*
 * Copies the object's saving switch into a static flag on awake, and SaveValue consults that flag
 * before each write; the flag starts false, so saves asked for earlier are dropped with a log
 * line.
 */
#include "game/core/SaveManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/store/Store.h"
#include "game/core/GameStore.h"

namespace Tolvan::ZovoDade {

LOBSHOT_REGISTER(SaveManager, "Tolvan.ZovoDade.SaveManager")
    .field("savesEnabled", &SaveManager::savesEnabled)
    .field("clearSavesOnStart", &SaveManager::clearSavesOnStart);

void SaveManager::awake() {
    SavesEnabled() = savesEnabled;
    if (clearSavesOnStart) engine().store().deleteAll();
}

void SaveManager::SaveValue(const std::string& id, int value) {
    if (!SavesEnabled()) {
        engine::Debug::log("Saves are disabled.");
        return;
    }
    gameStore().setInt(id, value);
}

}  // namespace Tolvan::ZovoDade
