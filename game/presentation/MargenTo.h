#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Places its object at a fixed offset from another when it is made.
class MargenTo : public engine::Component {
public:
    engine::Ref<engine::GameObject> Target;
    float FromLeft_Right = 0, FromUp_Down = 0, FromFront_Back = 0;

    void awake() override;
};
