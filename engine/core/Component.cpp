/*
 * Passes a component's calls on to its game object and, through that, to the engine and its
 * scheduler. attach must have set the object first, since the pointer is followed unchecked.
 * Delayed calls and routines are registered with this component as their owner, which is how they
 * are later found and cancelled.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored before the engine is told, so code it runs in response already sees the new value.
    enabled_ = on;
    engine().componentEnabledChanged(*this, on);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !state_.destroyed && gameObject_->activeInHierarchy(); }

void Component::scheduleCall(float delay, float interval, std::function<void()> fn, std::string_view name) {
    // The name is copied into a string because the caller's view may not last until the call is
    // due.
    engine().scheduler().schedule(*this, delay, interval, std::move(fn), std::string(name));
}

void Component::cancelInvoke(std::string_view name) { engine().scheduler().cancel(*this, name); }
bool Component::isInvoking(std::string_view name) const { return engine().scheduler().isScheduled(*this, name); }

RoutineHandle Component::startRoutine(Routine routine) { return engine().scheduler().start(*this, std::move(routine)); }
void Component::stopRoutine(const RoutineHandle& handle) { engine().scheduler().stop(handle); }
void Component::stopAllRoutines() { engine().scheduler().stopAll(*this); }

}  // namespace engine
