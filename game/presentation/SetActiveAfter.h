#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tolvan::ZovoDade {

// Switches its own object on or off a set time after each time it is shown.
class SetActiveAfter : public engine::Component {
public:
    bool value = false;
    float time = 1;

    void onEnable() override;

private:
    engine::Routine Apply();
};

}  // namespace Tolvan::ZovoDade
