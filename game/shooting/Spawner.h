#pragma once
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// Sends zombies out from random spawn points at a steady rhythm.
class Spawner : public engine::Component {
public:
    std::vector<engine::Prefab> ObjectToSpwan;
    float interval = 2;
    LOBSHOT_STATIC(bool, StopSpawning, false)
    std::vector<engine::Ref<engine::Transform>> Positions;

    static constexpr float kZombieLifetime = 10;

    void start() override;
    void spwan();
};
