#pragma once
#include "engine/core/Component.h"

// The end of the aim arc: while it overlaps a jump ring the line is frozen and cannot be cut.
class BallTargetEndPosition : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
