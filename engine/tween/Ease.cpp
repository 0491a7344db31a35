/*
 * Turns a tween's linear progress into eased progress with pure functions that share no state. The
 * power, exponential, circular and back curves are written in their "in" form; elastic and bounce
 * start from the "out" form and are mirrored back. The other forms come from two transforms: 1 -
 * in(1 - t) for "out", and two half-size copies meeting at 0.5 for "in-out".
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // about 10% overshoot
// The in-out form halves the curve and so its overshoot; this larger factor dips about 20%,
// leaving about 10% after halving.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness, each shifted to its own centre and lifted so that neighbours
// meet at 1. For t = 0.5 the second applies: t becomes about -0.045 and the result is 0.7656.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

float outElastic(float t) {
    // The ends are pinned because the decaying sine has not quite settled at t = 1, where it would
    // give about 1.0005.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    // A quarter period of shift starts the sine at -1, so the curve leaves from 0.
    const float s = kElasticPeriod / 4;
    return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) + 1;
}

// Builds the in-out form from the in form.
template <class In> float inOut(In in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }
}  // namespace

float ease(Ease e, float t) {
    // Must precede the lambda `out`, which captures t by value.
    t = std::clamp(t, 0.0f, 1.0f);
    auto inPow = [](float n) { return [n](float x) { return std::pow(x, n); }; };
    // Without the test, x = 0 would give 2^-10, a visible jump at the start.
    auto inExpo = [](float x) { return x <= 0 ? 0.0f : std::exp2(10 * x - 10); };
    auto inCirc = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
    auto inBack = [](float k) { return [k](float x) { return x * x * ((k + 1) * x - k); }; };
    auto inElastic = [](float x) { return 1 - outElastic(1 - x); };
    auto inBounce = [](float x) { return 1 - outBounce(1 - x); };
    auto out = [t](auto in) { return 1 - in(1 - t); };
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return out(inPow(2));
        case Ease::InOutQuad:
            // At t = 0.75 the second half applies: 1 - 0.5 * 0.5 / 2 = 0.875.
            return inOut(inPow(2), t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return out(inPow(3));
        case Ease::InOutCubic:
            return inOut(inPow(3), t);
        case Ease::InQuart:
            return inPow(4)(t);
        case Ease::OutQuart:
            return out(inPow(4));
        case Ease::InOutQuart:
            return inOut(inPow(4), t);
        case Ease::InQuint:
            return inPow(5)(t);
        case Ease::OutQuint:
            return out(inPow(5));
        case Ease::InOutQuint:
            return inOut(inPow(5), t);
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            return t >= 1 ? 1.0f : out(inExpo);
        case Ease::InOutExpo:
            return inOut(inExpo, t);
        case Ease::InCirc:
            return inCirc(t);
        case Ease::OutCirc:
            return out(inCirc);
        case Ease::InOutCirc:
            return inOut(inCirc, t);
        case Ease::InBack:
            return inBack(kBack)(t);
        case Ease::OutBack:
            return out(inBack(kBack));
        case Ease::InOutBack:
            return inOut(inBack(kBackInOut), t);
        case Ease::InElastic:
            return inElastic(t);
        case Ease::OutElastic:
            return outElastic(t);
        case Ease::InOutElastic:
            return inOut(inElastic, t);
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return inOut(inBounce, t);
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine
