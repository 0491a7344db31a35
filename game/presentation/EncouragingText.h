#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/presentation/TextState.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

// A label that shows a message picked by a fill value, for a while.
class EncouragingText : public engine::Component {
public:
    std::vector<TextState> states;  // in ascending min
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Text> label;
    float duration = 1;

    void ShowText(float fillAmount);

    // The state for a fill value, or -1: the last state whose range (min, next min] holds it.
    int StateFor(float fillAmount) const;

private:
    engine::Routine Show(int state);
};
