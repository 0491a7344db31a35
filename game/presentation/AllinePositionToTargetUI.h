#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}

// Moves an interface element over a world object each time the element is shown.
class AllinePositionToTargetUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::Canvas> canvas;

    void onEnable() override;
};
