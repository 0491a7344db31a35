#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Prizmora {

// Makes spawnCount copies of a hidden template beside it, one every spawnDelay seconds, each time
// it is shown, after clearing what it made the last time.
class Spawner : public engine::Component {
public:
    engine::Ref<engine::GameObject> spawnPrototype;
    float spawnDelay = 0.1f;
    int spawnCount = 5;
    std::vector<engine::Ref<engine::GameObject>> spawnedObjects;

    void onEnable() override;

private:
    engine::Routine Spawn();
};

}  // namespace Prizmora
