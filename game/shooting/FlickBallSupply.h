#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"

// On a flick level's root: the ball supply hands out balls that carry their own flick controller,
// and the aimed controller keeps its hands off them.
class FlickBallSupply : public engine::Component {
public:
    engine::Prefab ballPrefab;

    void awake() override;
};
