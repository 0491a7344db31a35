/*
 * Turns a fill value into a coloured message and shows it through the animator's "Show" flag.
 * ShowText asks StateFor for an index and, if there is one, starts the Show routine, which dresses
 * the label before raising the flag and lowers it after `duration` seconds.
 */
#include "game/presentation/EncouragingText.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

LOBSHOT_REGISTER(EncouragingText, "EncouragingText")
    .field("states", &EncouragingText::states)
    .field("anim", &EncouragingText::anim)
    .field("label", &EncouragingText::label)
    .field("duration", &EncouragingText::duration)
    .method("ShowText", &EncouragingText::ShowText);

int EncouragingText::StateFor(float fillAmount) const {
    int found = -1;
    const int n = static_cast<int>(states.size());
    for (int i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        // With mins 0, 0.5 and 0.8, a fill of 0.5 gives state 0, 0.9 gives state 2, which has no
        // upper limit, and 0 gives -1.
        if (fillAmount > states[i].min && (last || fillAmount <= states[i + 1].min)) found = i;
    }
    return found;
}

void EncouragingText::ShowText(float fillAmount) {
    const int state = StateFor(fillAmount);
    if (state >= 0) startRoutine(Show(state));
}

engine::Routine EncouragingText::Show(int state) {
    const TextState& s = states[static_cast<std::size_t>(state)];
    label->color = s.color;
    // A state without texts changes the colour and keeps the words already on the label.
    if (!s.texts.empty()) label->setText(s.texts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(s.texts.size())))]);
    anim->setBool("Show", true);
    co_await engine::WaitSeconds{duration};
    anim->setBool("Show", false);
}
