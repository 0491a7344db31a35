#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// The ball machine of the zombie levels: fires balls on its own, singly or in bursts of three.
class BallThrowerMachine : public engine::Component {
public:
    engine::Ref<engine::Transform> muzzle;
    engine::Prefab ball;
    engine::Ref<engine::Transform> target;
    float AddForcePower = 400;
    float timeIntervals = 1;
    LOBSHOT_STATIC(int, ZombieKilled, 0)
    LOBSHOT_STATIC(int, ZombieHitTheMachine, 0)
    float startFireBallTine = 0.5f;
    LOBSHOT_STATIC(bool, StopSpawning, false)
    bool Shoot3Balls = false;
    float ballLifetime = 2.5f;
    engine::Ref<engine::GameObject> instBall;

    void start() override;

    void projectBall();
    void projectBall_threeBalls();

    // Both waves stop: the machine's and the spawner's.
    static void StopWaves();

private:
    bool burstsChosen() const;
};
