#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// A net that wins the level once it has caught five balls of the ball thrower.
class NetTargatGoal : public engine::Component {
public:
    engine::Ref<engine::GameObject> Confettie;
    LOBSHOT_STATIC(int, CollectedBalls_local, 0)

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Collect(engine::Ref<engine::GameObject> ball);
};
