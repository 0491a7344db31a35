/*
 * Each tween built here is a pair of closures over its target: startup reads the start value and
 * apply writes the value for an eased progress. The helpers at the top build those pairs from
 * getters and setters, and make() puts them in a shared TweenCore, binds it to the target's handle
 * and adds it to the engine's Tweens. The start value is read on the first step past the delay,
 * not at creation, so a delayed tween starts from wherever the target is by then. The closures
 * hold the target by reference, so they may run only after the core has checked that handle.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Components and game objects give their own engine; any other object falls back to the current
// one.
Engine& engineOf(const Object& o) {
    if (auto* c = dynamic_cast<const Component*>(&o)) return c->engine();
    if (auto* g = dynamic_cast<const GameObject*>(&o)) return g->engine();
    return Engine::current();
}

// One axis of a vector property, the other axes left as they are at each step.
template <class Get, class Set> Tween axisTween(Transform& t, int axis, float to, float duration, Get get, Set set) {
    // Shared between the two closures: startup fills it once and apply reads it on each step.
    auto from = std::make_shared<float>();
    return Tween::make(
        t, duration, [&t, get, axis, from] { *from = (t.*get)()[axis]; },
        [&t, get, set, axis, from, to](float e, int loop) {
            // Reading the whole vector afresh lets a moveX and a moveY run on the same transform
            // without undoing each other.
            Vec3 v = (t.*get)();
            // The loop number is nonzero only for Incremental loops and shifts the range by whole
            // steps: from 2 to 5, loop 1 at e = 0.5 gives 2 + 3 * 1.5 = 6.5.
            v[axis] = tweenMix(*from, to, e + float(loop));
            (t.*set)(v);
        });
}

template <class Get, class Set> Tween vectorTween(Transform& t, Vec3 to, float duration, Get get, Set set) {
    return Tween::to<Vec3>(
        t, [&t, get] { return (t.*get)(); }, [&t, set](const Vec3& v) { (t.*set)(v); }, to, duration);
}

// Angles in 0..360, the way the start of a beyond-360 turn is counted.
Vec3 positiveAngles(Vec3 e) {
    // fmod keeps the sign of its input, so one pass is not enough: -90 stays -90, becomes 270
    // after adding 360, and the second fmod leaves it there. An input of 360 ends as 0.
    for (int i = 0; i < 3; ++i) e[i] = std::fmod(std::fmod(e[i], 360.0f) + 360.0f, 360.0f);
    return e;
}

template <class Get, class Set> Tween rotateTween(Transform& t, Vec3 euler, float duration, RotateMode mode, Get get, Set set) {
    // Here the angles are mixed as plain numbers, so the size of the target decides the turn: from
    // 350, a target of 370 turns 20 degrees forward, while 10 turns 340 degrees back.
    if (mode == RotateMode::FastBeyond360) {
        auto from = std::make_shared<Vec3>();
        return Tween::make(
            t, duration, [&t, get, from] { *from = positiveAngles(eulerFromQuat((t.*get)())); },
            [&t, set, from, euler](float e, int loop) { (t.*set)(quatFromEuler(tweenMix(*from, euler, e + float(loop)))); });
    }
    auto from = std::make_shared<Quat>();
    const Quat end = quatFromEuler(euler);
    // slerp takes the shorter arc between the two rotations, so whole turns in euler are lost. The
    // loop number is not used, so Incremental loops repeat the same turn.
    return Tween::make(
        t, duration, [&t, get, from] { *from = (t.*get)(); },
        [&t, set, from, end](float e, int) { (t.*set)(glm::normalize(glm::slerp(*from, end, e))); });
}
}  // namespace

Tween& Tween::setEase(Ease e) {
    // All handles to a tween share one core, so a change made through any of them shows from the
    // next step, even while it runs.
    if (core_) core_->ease = e;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // The delay is kept apart from the duration and counts once, before the first loop. Negative
    // values become 0.
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    // There is one callback slot, so a second call replaces the first. delayedCall keeps its
    // function in the same slot.
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::setUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    // Any negative count becomes -1 (forever) and 0 becomes 1. The comma keeps both assignments
    // under the null check.
    if (core_) core_->loops = loops < 0 ? -1 : std::max(1, loops), core_->loopType = type;
    return *this;
}

void Tween::kill(bool complete) {
    if (core_) core_->kill(complete);
}

// The tween is queued at once, yet options chained onto the returned handle still count, because
// the first step comes with a later pass of Tweens. A negative duration becomes 0, which finishes
// on the first step after the delay.
Tween Tween::make(Object& target, float duration, std::function<void()> startup, std::function<void(float, int)> apply) {
    auto core = std::make_shared<TweenCore>();
    core->duration = std::max(0.0f, duration);
    core->target = target.handle();
    core->startup = std::move(startup);
    core->apply = std::move(apply);
    engineOf(target).system<Tweens>().add(core);
    return Tween(std::move(core));
}

Tween Tween::move(Transform& t, Vec3 to, float d) { return vectorTween(t, to, d, &Transform::position, &Transform::setPosition); }
Tween Tween::moveX(Transform& t, float to, float d) { return axisTween(t, 0, to, d, &Transform::position, &Transform::setPosition); }
Tween Tween::moveY(Transform& t, float to, float d) { return axisTween(t, 1, to, d, &Transform::position, &Transform::setPosition); }
Tween Tween::moveZ(Transform& t, float to, float d) { return axisTween(t, 2, to, d, &Transform::position, &Transform::setPosition); }
Tween Tween::localMove(Transform& t, Vec3 to, float d) {
    return vectorTween(t, to, d, &Transform::localPosition, &Transform::setLocalPosition);
}
Tween Tween::localMoveX(Transform& t, float to, float d) {
    return axisTween(t, 0, to, d, &Transform::localPosition, &Transform::setLocalPosition);
}
Tween Tween::localMoveY(Transform& t, float to, float d) {
    return axisTween(t, 1, to, d, &Transform::localPosition, &Transform::setLocalPosition);
}
Tween Tween::localMoveZ(Transform& t, float to, float d) {
    return axisTween(t, 2, to, d, &Transform::localPosition, &Transform::setLocalPosition);
}
Tween Tween::scale(Transform& t, Vec3 to, float d) { return vectorTween(t, to, d, &Transform::localScale, &Transform::setLocalScale); }
Tween Tween::scale(Transform& t, float to, float d) { return scale(t, Vec3(to), d); }
Tween Tween::scaleX(Transform& t, float to, float d) { return axisTween(t, 0, to, d, &Transform::localScale, &Transform::setLocalScale); }
Tween Tween::scaleY(Transform& t, float to, float d) { return axisTween(t, 1, to, d, &Transform::localScale, &Transform::setLocalScale); }
Tween Tween::scaleZ(Transform& t, float to, float d) { return axisTween(t, 2, to, d, &Transform::localScale, &Transform::setLocalScale); }

Tween Tween::rotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
    return rotateTween(t, euler, d, mode, &Transform::rotation, &Transform::setRotation);
}
Tween Tween::localRotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
    return rotateTween(t, euler, d, mode, &Transform::localRotation, &Transform::setLocalRotation);
}

Tween Tween::jump(Transform& t, Vec3 end, float power, int numJumps, float d) {
    auto from = std::make_shared<Vec3>();
    // Zero or negative counts still make one hop.
    const int jumps = std::max(1, numJumps);
    return make(
        t, d, [&t, from] { *from = t.position(); },
        [&t, from, end, power, jumps](float e, int) {
            Vec3 p = tweenMix(*from, end, e);
            // One parabola per jump, peaking at power halfway through it.
            const float u = e * float(jumps);
            // With 2 jumps, e = 0.25 gives f = 0.5 and a height of power * 4 * 0.25 = power; e =
            // 0.5 gives f = 0, a landing. From e = 1 on the arc stays flat, so an ease that
            // overshoots does not start another hop.
            const float f = e >= 1 ? 0.0f : u - std::floor(u);
            p.y += power * 4 * f * (1 - f);
            t.setPosition(p);
        });
}

Tween Tween::shakeRotation(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    struct Shake {
        Quat from{1, 0, 0, 0};
        std::vector<Vec3> points;  // offsets in degrees, evenly spaced in time, the last one zero
    };
    auto s = std::make_shared<Shake>();
    Rng& rng = t.engine().random();
    // One point per swing: vibrato 10 over 0.5 seconds gives 5. The minimum of 2 leaves one swing
    // plus the closing zero, and keeps the divisor count - 1 in the decay above zero.
    const int count = std::max(2, int(float(vibrato) * d));
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    auto startup = [&t, &rng, s, count, strength, spread, fadeOut] {
        s->from = t.localRotation();
        Vec3 dir = rng.onUnitSphere();
        for (int i = 0; i < count - 1; ++i) {
            // Swing back the other way, turned by up to `spread` degrees about a random axis.
            Vec3 axis = glm::cross(dir, rng.onUnitSphere());
            // A cross product near zero cannot be normalized, which happens when the random vector
            // lies along dir. The up axis is tried next, then X for when dir is itself vertical.
            if (glm::length(axis) < 1e-4f) axis = glm::cross(dir, Vec3(0, 1, 0));
            if (glm::length(axis) < 1e-4f) axis = Vec3(1, 0, 0);
            // Negating dir reverses the swing and the rotation then strays from that. dir keeps
            // unit length, so no axis exceeds its strength.
            dir = glm::angleAxis(glm::radians(rng.range(-spread, spread)), glm::normalize(axis)) * -dir;
            // With fadeOut and 5 points the factors are 1, 0.75, 0.5 and 0.25, followed by the
            // closing zero.
            const float decay = fadeOut ? 1 - float(i) / float(count - 1) : 1;
            s->points.push_back(dir * strength * decay);
        }
        s->points.push_back(Vec3(0));
    };
    auto apply = [&t, s](float e, int) {
        const float n = float(s->points.size());
        // Progress picks a segment and the rest blends within it: with 5 points, e = 0.5 gives
        // 2.5, halfway from points[1] to points[2]. At e = 1 the index is held at 4 and the blend
        // is 1, which lands on the closing zero.
        const int i = std::min(int(e * n), int(s->points.size()) - 1);
        const Vec3 prev = i == 0 ? Vec3(0) : s->points[i - 1];
        const Vec3 offset = tweenMix(prev, s->points[i], e * n - float(i));
        // Offsets apply to the saved start rotation, not the current one, so they do not add up
        // from step to step.
        t.setLocalRotation(s->from * quatFromEuler(offset));
    };
    // The default ease would crowd the swings into the first part of the shake; Linear keeps them
    // evenly timed.
    return make(t, d, std::move(startup), std::move(apply)).setEase(Ease::Linear);
}

Tween Tween::shakeRotation(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return shakeRotation(t, d, Vec3(strength), vibrato, randomness, fadeOut);
}

Tween Tween::fade(Graphic& g, float alpha, float d) {
    return to<float>(
        g, [&g] { return g.color.a; }, [&g](const float& a) { g.color.a = a; }, alpha, d);
}

Tween Tween::fade(CanvasGroup& g, float alpha, float d) {
    return to<float>(
        g, [&g] { return g.alpha; }, [&g](const float& a) { g.alpha = a; }, alpha, d);
}

Tween Tween::color(Graphic& g, Color c, float d) {
    // This writes the whole colour, alpha included, so with a fade on the same graphic the tween
    // stepped later decides the alpha.
    return to<Color>(
        g, [&g] { return g.color; }, [&g](const Color& v) { g.color = v; }, c, d);
}

Tween Tween::fillAmount(Image& i, float v, float d) {
    return to<float>(
        i, [&i] { return i.fillAmount; }, [&i](const float& f) { i.setFillAmount(f); }, v, d);
}

Tween Tween::anchorPos(RectTransform& r, Vec2 v, float d) {
    return to<Vec2>(
        r,
        [&r] {
            r.sync();
            return r.anchoredPosition;
        },
        [&r](const Vec2& p) { r.setAnchoredPosition(p); }, v, d);
}

Tween Tween::delayedCall(Object& owner, float seconds, std::function<void()> fn) {
    // Nothing is animated: the duration is the wait and the completion callback is the call.
    // Killing it with complete runs fn at once, without complete drops it.
    return make(owner, seconds, nullptr, nullptr).setEase(Ease::Linear).onComplete(std::move(fn));
}

int Tween::killTweensOf(const Object& target, bool complete) { return engineOf(target).system<Tweens>().killTweensOf(target, complete); }

}  // namespace engine
