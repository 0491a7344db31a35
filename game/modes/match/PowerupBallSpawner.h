#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace RallexAsset {

// Now and then puts a power-up on the court after a point.
class PowerupBallSpawner : public engine::Component {
public:
    engine::Prefab powerup;
    float range = 1;
    int chance = 1;
    engine::Ref<engine::GameObject> ball;

    void RandomSpawn();
};

}  // namespace RallexAsset
