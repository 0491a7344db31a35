/*
 * Time becomes a value here: advance() adds the frame time and takes off the delay, and seek()
 * turns the result into a loop number and an eased fraction for apply. At the end the final value
 * is written first, then the tween is marked ended, then the completion callback runs. A target
 * that has gone ends the tween without the callback.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

double TweenCore::span() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return double(duration) * loops;
}

bool TweenCore::bindsTo(const Object& o) const {
    if (!target || !target->object) return false;
    if (target == o.handle()) return true;
    // A game object stands for every component on it.
    auto* c = dynamic_cast<const Component*>(target->object);
    // For an object that is not a game object the cast gives null, which never equals the
    // component's owner.
    return c && dynamic_cast<const GameObject*>(&o) == &c->gameObject();
}

bool TweenCore::seek(double t) {
    if (!targetAlive()) return false;
    if (!started) {
        // Set before the call, so a startup that kills its own tween with complete does not run
        // again through the nested seek.
        started = true;
        if (startup) startup();
    }
    int loop = 0;
    double frac = 1;
    // The exact end needs its own case: with duration 2 and 3 loops, t = 5 gives loop 2 at 0.5,
    // but t = 6 would divide into loop 3 at 0, the start value. It stays at loop 2 with fraction
    // 1. Zero durations also skip the division.
    if (duration > 0 && !(loops >= 0 && t >= span() - kEndSlack)) {
        loop = int(std::floor(t / duration));
        frac = (t - double(loop) * duration) / duration;
    } else {
        loop = loops > 0 ? loops - 1 : 0;
    }
    // Odd loops run backwards, so a Yoyo with 2 loops finishes back at its start value.
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    const float eased = engine::ease(ease, float(backwards ? 1 - frac : frac));
    if (apply) apply(eased, loopType == LoopType::Incremental ? loop : 0);
    return true;
}

bool TweenCore::advance(double dt) {
    if (!active) return false;
    if (!targetAlive()) {
        end();
        return false;
    }
    elapsed += dt;
    const double t = elapsed - delay;
    if (t < -kEndSlack) return true;
    const bool done = duration <= 0 || (loops >= 0 && t >= span() - kEndSlack);
    // The last step seeks to the span itself, not to the overshot time. The max covers a t just
    // below zero that the slack let through.
    if (!seek(done ? span() : std::max(t, 0.0))) {
        end();
        return false;
    }
    // A kill from startup or apply has already dealt with the completion callback, so it must not
    // be fired here too.
    if (!active) return false;  // killed from inside
    if (!done) return true;
    // Ending first means the callback sees an inactive tween, and a kill from inside it does
    // nothing.
    end();
    fireComplete();
    return false;
}

void TweenCore::kill(bool complete) {
    if (!active) return;
    if (complete && targetAlive()) {
        const double t = std::max(0.0, elapsed - delay);
        const double atEnd = loops >= 0 ? span() : (duration > 0 ? (std::floor(t / duration) + 1) * duration : 0);
        // Forever-looping tweens stop at the end of the loop they are in.
        const int keepLoops = loops;
        // A finite count makes seek() treat this point as the end: with duration 2 and t = 5,
        // atEnd is 6 and loops becomes 3, so loop 2 is shown at fraction 1 and not loop 3 at 0.
        if (loops < 0) loops = int(atEnd / std::max(duration, 1e-6f) + 0.5);
        const bool ok = seek(atEnd);
        loops = keepLoops;
        end();
        if (ok) fireComplete();
        return;
    }
    end();
}

void TweenCore::guarded(const std::function<void()>& fn, const char* what) const {
    if (!Engine::hasCurrent()) {  // nowhere to log: torn down
        guardSilent(fn);
        return;
    }
    const std::string owner = !target ? "tween" : target->object ? target->object->name() : target->lastName;
    CallbackGuard::run(Engine::current().log(), owner, what, fn);
}

void TweenCore::fireComplete() {
    if (!onComplete) return;
    // Taken out of the slot before it runs, so it fires at most once and may itself set a new
    // onComplete.
    auto fn = std::move(onComplete);
    onComplete = nullptr;
    guarded(fn, "tween completion callback");
}

}  // namespace engine
