#pragma once
#include "engine/core/Component.h"

// The defence line: a zombie crossing it loses the level. Only up in replays unless showLine.
class ZombieHitHeWall : public engine::Component {
public:
    bool showLine = false;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
