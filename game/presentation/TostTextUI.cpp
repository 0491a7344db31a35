/*
 * Routes the level's score callback to the newest label, which writes both numbers and fades them
 * in and out together with the slash. One flash lasts kFadeIn + kHold + kFadeOut = 2.6 s.
 */
#include "game/presentation/TostTextUI.h"

#include <array>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/LevelServices.h"

LOBSHOT_REGISTER(TostTextUI, "TostTextUI")
    .field("CurrentScore", &TostTextUI::CurrentScore)
    .field("TotalBaskets", &TostTextUI::TotalBaskets)
    .field("Slash", &TostTextUI::Slash);

void TostTextUI::awake() {
    // The newest label always takes over.
    inst() = this;
    LevelServices::showAndChangeScore() = [](int current, int total) {
        if (auto& label = TostTextUI::inst()) label->ShowAndChangeScore(current, total);
    };
}

void TostTextUI::ShowAndChangeScore(int current_score, int total_score) {
    CurrentScore->setText(std::to_string(current_score));
    TotalBaskets->setText(std::to_string(total_score));
    const std::array<engine::Ref<engine::Text>, 3> labels{CurrentScore, TotalBaskets, Slash};
    // A hit during the last flash starts a fresh one instead of fighting its fade-out.
    for (auto& l : labels) engine::killTweensOf(*l);
    for (auto& l : labels) engine::Tween::fade(*l, 0, 0.001f);
    for (auto& l : labels) {
        auto fadeIn = engine::Tween::fade(*l, 1, kFadeIn);
        // Only one fade-in carries the callback, because that callback already fades out all three
        // labels; hooking each would start every fade-out three times.
        if (l != CurrentScore) continue;
        // The references are captured by value, as the array is gone by then, and each is tested
        // because its label may be too.
        fadeIn.onComplete([labels] {
            for (auto& each : labels)
                if (each) engine::Tween::fade(*each, 0, kFadeOut).setDelay(kHold);
        });
    }
}
