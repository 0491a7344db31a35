/*
 * Fills a list of copies over time from one routine started at each enable. It destroys the former
 * copies, waits a frame, and then inserts new ones in front of the template with a delay after
 * each.
 */
#include "game/minigames/Spawner.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Prizmora {

LOBSHOT_REGISTER(Spawner, "Prizmora.Spawner")
    .field("spawnPrototype", &Spawner::spawnPrototype)
    .field("spawnDelay", &Spawner::spawnDelay)
    .field("spawnCount", &Spawner::spawnCount)
    .check([](const Spawner& s) -> std::string { return s.spawnPrototype ? "" : "a spawner needs its spawnPrototype"; });

void Spawner::onEnable() { startRoutine(Spawn()); }

engine::Routine Spawner::Spawn() {
    for (auto& old : spawnedObjects)
        if (old) engine().destroy(*old);
    co_await engine::NextFrame{};
    spawnedObjects.clear();
    if (!spawnPrototype) co_return;
    spawnPrototype->setActive(false);
    const int index = spawnPrototype->transform().siblingIndex();
    for (int i = 0; i < spawnCount; ++i) {
        // The template may have been destroyed during the delay.
        if (!spawnPrototype) co_return;
        auto& copy = engine().clone(*spawnPrototype, spawnPrototype->transform().parent());
        spawnedObjects.emplace_back(&copy);
        copy.setActive(true);
        // The index is read once, before the loop, so the newest copy comes first and pushes
        // earlier ones back.
        copy.transform().setSiblingIndex(index);
        co_await engine::WaitSeconds{spawnDelay};
    }
}

}  // namespace Prizmora
