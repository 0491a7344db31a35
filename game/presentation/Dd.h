#pragma once
#include "engine/core/Component.h"

// Keeps its object through scene changes.
class Dd : public engine::Component {
public:
    void awake() override;
};
