/*
 * Turns a clip's settings and a time in seconds into a pose by calculation alone, so the same time
 * always gives the same pose. It first derives two progress values, a repeating or capped phase
 * for the waves and an eased one for the From/To kinds, then picks by kind.
 */
#include "engine/anim/AnimClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTau = 6.28318530718f;
float smooth(float t) { return t * t * (3 - 2 * t); }
}  // namespace

AnimClip::Pose AnimClip::sample(float seconds) const {
    Pose p;
    // A duration of 0 or less counts as 1 second, so the division below stays finite.
    const float d = duration > 0 ? duration : 1;
    const float cycle = seconds / d;
    const float once = smooth(std::clamp(cycle, 0.0f, 1.0f));
    // At cycle 2.25 a looping clip gets 0.25; one that doesn't loop stays at 1, where the sines
    // are back at about zero.
    const float phase = loop ? cycle - std::floor(cycle) : std::min(cycle, 1.0f);
    switch (kind) {
        case Kind::None:
            break;
        case Kind::ScalePulse:
            p.scale = Vec3(1) + amount * std::sin(phase * kTau * 0.5f);
            break;
        case Kind::Spin:
            p.euler = amount * seconds;
            break;
        case Kind::Swing:
            p.euler = amount * std::sin(phase * kTau);
            break;
        case Kind::Bob:
            p.offset = amount * std::sin(phase * kTau);
            break;
        case Kind::Shake:
            // Three incommensurate waves: looks random, repeats exactly.
            p.offset = amount * Vec3(std::sin(seconds * 53.0f), std::sin(seconds * 61.0f + 1.3f), std::sin(seconds * 47.0f + 2.1f));
            break;
        case Kind::ScaleTo:
            p.scale = from + (to - from) * once;
            break;
        case Kind::MoveTo:
            p.offset = from + (to - from) * once;
            break;
        case Kind::RotateTo:
            p.euler = from + (to - from) * once;
            break;
    }
    return p;
}

}  // namespace engine
