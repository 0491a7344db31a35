#pragma once
#include "engine/core/Math.h"

namespace engine {

// A small procedural motion a state plays on its object, on top of wherever the object is:
//   None        nothing moves (idle states)
//   ScalePulse  scale grows by `amount` and back, once per duration
//   Spin        turns `amount` degrees per second about each axis
//   Swing       rocks between -amount and +amount degrees, once per duration
//   Bob         moves between -amount and +amount, once per duration
//   Shake       jitters up to `amount` away, faster than a bob
//   ScaleTo     scale factor goes from `from` to `to` over the duration, then holds
//   MoveTo      offset goes from `from` to `to` over the duration, then holds
//   RotateTo    Euler angles go from `from` to `to` over the duration, then hold
struct AnimClip {
    enum class Kind { None, ScalePulse, Spin, Swing, Bob, Shake, ScaleTo, MoveTo, RotateTo };
    Kind kind = Kind::None;
    Vec3 amount{0};
    Vec3 from{0};
    Vec3 to{0};
    float duration = 1;
    bool loop = true;  // the state's normalized time keeps running; ScaleTo/MoveTo/RotateTo hold regardless

    struct Pose {
        Vec3 offset{0};
        Vec3 euler{0};
        Vec3 scale{1};
    };
    // The pose at a time into the state, in seconds.
    Pose sample(float seconds) const;
    // What the clip changes: pulses and jitters leave the rest alone.
    bool movesPosition() const { return kind == Kind::Bob || kind == Kind::Shake || kind == Kind::MoveTo; }
    bool turns() const { return kind == Kind::Spin || kind == Kind::Swing || kind == Kind::RotateTo; }
    bool scales() const { return kind == Kind::ScalePulse || kind == Kind::ScaleTo; }
};

}  // namespace engine
