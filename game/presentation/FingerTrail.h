#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Dots that follow the finger across the interface while it is held: one more dot each frame,
// each taking the place the one before it had, so the last lags furthest behind.
class FingerTrail : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> sprites;
    int index = 0;

    void start() override;
    void update() override;

private:
    void hideAll();
};
