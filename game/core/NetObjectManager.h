#pragma once
#include "engine/core/Component.h"

// The court net: a ball that hits it gets the referee's net words.
class NetObjectManager : public engine::Component {
public:
    void onCollisionEnter(const engine::Collision& collision) override;
};
