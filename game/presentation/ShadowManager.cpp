/*
 * Destroys what is left in one of two separate shadow lists, skipping references that are already
 * empty, then clears that list.
 */
#include "game/presentation/ShadowManager.h"

#include "engine/content/ComponentRegistry.h"

LOBSHOT_REGISTER(ShadowManager, "ShadowManager");

void ShadowManager::DesrtroyAll() { destroyAll(shadows); }

void ShadowManager::DesrtroyAll_MachineBall() { destroyAll(shadows_machineball); }

void ShadowManager::destroyAll(std::vector<engine::Ref<engine::GameObject>>& list) {
    for (auto& shadow : list)
        if (shadow) engine().destroy(*shadow);
    list.clear();
}
