#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Object;
class Transform;
class Graphic;
class Image;
class CanvasGroup;
class RectTransform;

enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // through the Euler angles as given, whole turns included
};

// Interpolation used by value tweens.
inline float tweenMix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 tweenMix(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
inline Vec3 tweenMix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Vec4 tweenMix(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }
inline Color tweenMix(const Color& a, const Color& b, float t) { return Color::lerp(a, b, t); }

// A handle to a running tween. Tweens are bound to a target object and end silently (no
// callback) once it is destroyed. They run in scaled time unless setUpdate(true); the frame that
// reaches the end applies the end value, then the completion callback runs. An empty or finished
// handle ignores every call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& setEase(Ease e);
    Tween& setDelay(float seconds);
    Tween& onComplete(std::function<void()> fn);
    Tween& setUpdate(bool unscaledTime);
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops forever
    void kill(bool complete = false);
    bool isActive() const { return core_ && core_->active; }
    float duration() const { return core_ ? core_->duration : 0; }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

    // Transforms.
    static Tween move(Transform& t, Vec3 to, float duration);
    static Tween moveX(Transform& t, float to, float duration);
    static Tween moveY(Transform& t, float to, float duration);
    static Tween moveZ(Transform& t, float to, float duration);
    static Tween localMove(Transform& t, Vec3 to, float duration);
    static Tween localMoveX(Transform& t, float to, float duration);
    static Tween localMoveY(Transform& t, float to, float duration);
    static Tween localMoveZ(Transform& t, float to, float duration);
    static Tween scale(Transform& t, Vec3 to, float duration);
    static Tween scale(Transform& t, float to, float duration);
    static Tween scaleX(Transform& t, float to, float duration);
    static Tween scaleY(Transform& t, float to, float duration);
    static Tween scaleZ(Transform& t, float to, float duration);
    static Tween rotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween localRotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
    // Hops to end in numJumps arcs of height power; ends exactly at end.
    static Tween jump(Transform& t, Vec3 end, float power, int numJumps, float duration);
    // Shakes the local rotation by up to strength degrees per axis and comes back to the start.
    // vibrato: swings per second; randomness: 0..180 degrees of change in direction per swing.
    static Tween shakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static Tween shakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                               bool fadeOut = true);

    // Interface.
    static Tween fade(Graphic& g, float alpha, float duration);  // images and texts
    static Tween fade(CanvasGroup& g, float alpha, float duration);
    static Tween color(Graphic& g, Color to, float duration);
    static Tween fillAmount(Image& i, float to, float duration);
    static Tween anchorPos(RectTransform& r, Vec2 to, float duration);

    // Any float, vector or colour property of a target, e.g. a sprite's or material's alpha.
    template <class T>
    static Tween to(Object& target, std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(const T&)>> set,
                    T end, float duration) {
        auto from = std::make_shared<T>();
        return make(
            target, duration, [get, from] { *from = get(); },
            [set, from, end](float e, int loop) { set(tweenMix(*from, end, e + float(loop))); });
    }
    // Calls fn after seconds unless owner is destroyed first.
    static Tween delayedCall(Object& owner, float seconds, std::function<void()> fn);
    // Ends the tweens bound to target (see Tweens::killTweensOf); returns how many.
    static int killTweensOf(const Object& target, bool complete = false);

    // A started tween on target: startup takes the start values, apply writes eased values.
    static Tween make(Object& target, float duration, std::function<void()> startup, std::function<void(float eased, int loop)> apply);

protected:
    std::shared_ptr<TweenCore> core_;
};

inline int killTweensOf(const Object& target, bool complete = false) { return Tween::killTweensOf(target, complete); }

}  // namespace engine
