#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The tutorial's hand: slides from where a drag starts to where it ends, again and again, under
// the caption that says what to do.
class TrainingHandMovement : public engine::Component {
public:
    engine::Ref<engine::Transform> OriginalPosition;
    engine::Ref<engine::Transform> TargetPosition;
    engine::Ref<engine::Text> ToturialText;
    float duration = 4;

    void start() override;
};
