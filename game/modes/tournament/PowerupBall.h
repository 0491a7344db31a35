#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace RallexAsset {

class Player;
class PowerupBallSpawner;

// A power-up on the court: the player's ball flying through it catches fire.
class PowerupBall : public engine::Component {
public:
    engine::Ref<engine::GameObject> effect;
    engine::Ref<Player> player;
    engine::Ref<PowerupBallSpawner> spawner;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void SetSpawner(PowerupBallSpawner* s);
};

}  // namespace RallexAsset
