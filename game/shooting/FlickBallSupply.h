#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"

// On the root of a level thrown another way (a flick, a drawn route): the ball supply hands out
// balls that carry their own controller, and the aimed controller stands aside.
class FlickBallSupply : public engine::Component {
public:
    engine::Prefab ballPrefab;

    void awake() override;
};
