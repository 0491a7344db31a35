/*
 * Each late update compares the text with the previous frame's copy, and a difference restarts a
 * timer that drives a half-sine swell of the object's scale. The first look only stores the text.
 */
#include "game/presentation/ScorePop.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/presentation/SoundCues.h"

LOBSHOT_REGISTER(ScorePop, "ScorePop").field("scale", &ScorePop::scale).field("seconds", &ScorePop::seconds).field("cue", &ScorePop::cue);

void ScorePop::lateUpdate() {
    auto* text = getComponent<engine::Text>();
    if (!text) return;
    if (!seen_ || text->text == last_) {
        seen_ = true;
    } else {
        age_ = 0;
        if (!cue.empty()) SoundCues::play(cue);
    }
    last_ = text->text;
    if (age_ < 0) return;
    age_ += engine().clock().unscaledDeltaTime;
    const float t = seconds > 0 ? age_ / seconds : 1;
    if (t >= 1) age_ = -1;
    // Halfway through with scale 1.3, this gives 1 + 0.3 * sin(pi / 2) = 1.3.
    const float s = t >= 1 ? 1 : 1 + (scale - 1) * std::sin(3.14159265f * t);
    transform().setLocalScale({s, s, 1});
}
