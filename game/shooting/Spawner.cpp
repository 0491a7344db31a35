/*
 * Puts a random template at a random spawn point in a steady rhythm, as a child of the spawner,
 * and schedules its removal at once. StopSpawning is shared by all spawners, and start() clears it
 * so that an earlier stop does not carry over.
 */
#include "game/shooting/Spawner.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/core/UIManager.h"
#include "game/shooting/BallThrowerMachine.h"

LOBSHOT_REGISTER(Spawner, "Spawner")
    .field("ObjectToSpwan", &Spawner::ObjectToSpwan)
    .field("interval", &Spawner::interval)
    .field("Positions", &Spawner::Positions)
    .check([](const Spawner& s) -> std::string {
        // spwan() indexes both lists and follows the chosen point without a test, so it relies on
        // these checks.
        if (s.ObjectToSpwan.empty()) return "ObjectToSpwan: a spawner needs at least one template";
        for (const auto& p : s.ObjectToSpwan)
            if (!p) return "ObjectToSpwan: an empty template path";
        if (s.Positions.empty()) return "Positions: a spawner needs at least one spawn point";
        for (const auto& p : s.Positions)
            if (!p) return "Positions: a spawn point that is not set";
        // Written as a negation so that a NaN is refused too.
        if (!(s.interval > 0)) return "interval: must be above 0";
        return {};
    });

void Spawner::start() {
    StopSpawning() = false;
    Tolvan::ZovoDade::UIManager::stopZombieSpawningHook() = &BallThrowerMachine::StopWaves;
    // The first call comes after 1 second: with an interval of 2 the calls fall at 1, 3 and 5.
    invokeRepeating(this, 1, interval, &Spawner::spwan, "spwan");
}

void Spawner::spwan() {
    // The repeating call itself goes on, so clearing the flag resumes the spawning.
    if (StopSpawning()) return;
    const auto& prefab = ObjectToSpwan[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ObjectToSpwan.size())))];
    const auto& point = Positions[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Positions.size())))];
    auto& zombie = engine().instantiate(prefab, point->position(), transform().rotation(), &transform());
    engine().destroy(zombie, kZombieLifetime);
}
