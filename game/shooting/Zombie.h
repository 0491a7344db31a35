#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

// A zombie of the waves: walks to the ball machine and falls when a machine ball hits it.
class Zombie : public engine::Component {
public:
    engine::Sequence sequence;
    engine::Prefab PlusOneEffect;
    bool once = true;

    static constexpr float kWalkSeconds = 18;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    void CallPlusEffect();

private:
    void die();
};
