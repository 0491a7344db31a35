#pragma once
#include <functional>
#include <string>
#include <concepts>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct PointerEvent;

// A behaviour attached to a game object. Every hook is optional.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& name() const override;
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    // Delayed calls run in scaled time, go on while the component is disabled and die with its object.
    template <class C> void invoke(C* self, float seconds, void (C::*method)(), std::string_view name = {}) {
        scheduleCall(
            seconds, -1.0f, [self, method] { (self->*method)(); }, name);
    }
    template <class C> void invokeRepeating(C* self, float firstDelay, float interval, void (C::*method)(), std::string_view name = {}) {
        scheduleCall(
            firstDelay, interval, [self, method] { (self->*method)(); }, name);
    }
    void invokeLater(float seconds, std::function<void()> fn, std::string_view name = {}) {
        scheduleCall(seconds, -1.0f, std::move(fn), name);
    }
    void cancelInvoke(std::string_view name = {});
    bool isInvoking(std::string_view name = {}) const;

    // Routines run until their object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // Contacts (3D).
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionStay(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}
    // Contacts (2D).
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}
    // Presses on this object's collider or interface element.
    virtual void onPointerDown(const PointerEvent& /*e*/) {}
    virtual void onPointerDrag(const PointerEvent& /*e*/) {}
    virtual void onPointerUp(const PointerEvent& /*e*/) {}
    virtual void onPointerClick(const PointerEvent& /*e*/) {}

    // Engine bookkeeping; not for game code.
    struct State {
        bool awoken = false;
        bool started = false;
        bool enabledCalled = false;  // onEnable ran and onDisable has not yet
        bool destroyPending = false;
        bool destroyed = false;
        bool queuedForStart = false;
        bool ownsRoutines = false;  // one was ever started for it: only those are looked for when it stops
    };
    State& state() { return state_; }
    const State& state() const { return state_; }
    void attach(GameObject* owner) { gameObject_ = owner; }

    // Hooks the concrete type overrides; the engine only walks (or calls) the ones it has.
    enum Hook : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kOnDisable = 8, kOnDestroy = 16, kAllHooks = 31 };
    unsigned hooks() const { return hooks_; }
    void setHooks(unsigned hooks) { hooks_ = hooks; }
    // Canvases, groups, graphics and buttons: the interface re-reads its element caches when one goes.
    bool interfacePart() const { return interfacePart_; }

protected:
    void markInterfacePart() { interfacePart_ = true; }

private:
    void scheduleCall(float delay, float interval, std::function<void()> fn, std::string_view name);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    State state_;
    unsigned hooks_ = kAllHooks;
    bool interfacePart_ = false;  // unknown types get every hook
};

// Which per-frame and teardown hooks T overrides. A name that does not resolve to one member (an
// overload set, an inaccessible override) counts as overridden, to be safe.
template <class T> constexpr unsigned hookMaskOf() {
    using Inherited = void (Component::*)();
    const auto unless = [](bool inherited, unsigned hook) { return inherited ? 0u : hook; };
    // clang-format off
    return unless(requires { { &T::fixedUpdate } -> std::same_as<Inherited>; }, Component::kFixedUpdate) |
           unless(requires { { &T::update } -> std::same_as<Inherited>; }, Component::kUpdate) |
           unless(requires { { &T::lateUpdate } -> std::same_as<Inherited>; }, Component::kLateUpdate) |
           unless(requires { { &T::onDisable } -> std::same_as<Inherited>; }, Component::kOnDisable) |
           unless(requires { { &T::onDestroy } -> std::same_as<Inherited>; }, Component::kOnDestroy);
    // clang-format on
}

}  // namespace engine
