/*
 * Runs delayed calls and coroutines on behalf of components, driven by two passes: runDue() for
 * calls and ordinary waits, runEndOfFrame() for routines that asked for the frame's end. A routine
 * runs until its next wait, which resume() moves from the promise into the shared state for
 * ready() to test on later passes. Callbacks may start, stop or cancel things in the middle of a
 * pass, so entries are only marked then, and prune() removes them once the loops are over.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Scheduler::~Scheduler() { stopAll(); }

void Scheduler::schedule(Component& owner, float delay, float interval, std::function<void()> fn, std::string name) {
    // Owners are kept as shared handles, so a destroyed component can be detected later. A
    // negative delay counts as zero.
    calls_.push_back(
        {owner.handle(), owner.gameObject().handle(), clock_.time + std::max(0.0f, delay), interval, std::move(fn), std::move(name)});
}

void Scheduler::cancel(const Component& owner, std::string_view name) {
    // Only marks the calls: erasing here would shift the indexes of a runDue() loop that may be
    // running.
    for (auto& c : calls_)
        if (c.owner == owner.handle() && (name.empty() || c.name == name)) c.cancelled = true;
}

bool Scheduler::isScheduled(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == owner.handle() && (name.empty() || c.name == name); });
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.release();
    state->owner = &owner;
    // A routine on an inactive object does not start, as it could never be resumed.
    if (!owner.gameObject().activeInHierarchy()) {
        // The unstarted frame stays in the state and is destroyed with the last handle to it.
        state->done = true;
        log_.warning("Routine not started: '" + owner.name() + "' is inactive");
        return RoutineHandle(state);
    }
    routines_.push_back(state);
    routineOwners_.push_back(owner.handle());
    // Lets stopAll(owner) return early for components that never started a routine.
    owner.state().ownsRoutines = true;
    resume(state);  // runs at once up to its first wait
    return RoutineHandle(state);
}

void Scheduler::resume(const std::shared_ptr<RoutineState>& r) {
    if (r->done || !r->handle) return;
    // Clears the old wait first, so a finished wait cannot be tested again.
    r->wait = {};
    r->running = true;
    r->handle.resume();
    r->running = false;
    auto& promise = r->handle.promise();
    // stop() could not destroy the frame while it was executing, so that is done here, now that it
    // is suspended.
    if (r->done) {  // stopped from inside itself
        r->handle.destroy();
        r->handle = {};
        return;
    }
    if (r->handle.done()) {
        r->done = true;
        if (promise.error) {
            const auto error = promise.error;
            // Rethrowing inside the guard sends a routine's exception down the same path as one
            // thrown by a delayed call.
            CallbackGuard::run(log_, r->owner ? r->owner->name() : "?", "routine", [&] { std::rethrow_exception(error); });
        }
        r->handle.destroy();
        r->handle = {};
        return;
    }
    // Suspended at a co_await: the request moves to the state, and the promise is emptied for the
    // next one.
    r->wait = std::move(promise.pending);
    promise.pending = {};
}

void Scheduler::stop(const RoutineHandle& handle) {
    if (auto& s = handle.state(); s && !s->done) {
        // Set before destroying, because the destructors of the coroutine's locals run in
        // destroy() and may call stop() again.
        s->done = true;
        if (s->handle && !s->running) s->handle.destroy(), s->handle = {};
    }
}

void Scheduler::stopAll(const Component& owner) {
    // Every component torn down or put out of play asks, and few ever owned a routine.
    if (!owner.state().ownsRoutines) return;
    const ObjectHandle* handle = owner.handle().get();
    for (std::size_t i = 0; i < routineOwners_.size(); ++i)
        if (routineOwners_[i].get() == handle && !routines_[i]->done) stop(RoutineHandle(routines_[i]));
}

void Scheduler::stopAll() {
    for (auto& r : routines_) stop(RoutineHandle(r));
    routines_.clear();
    routineOwners_.clear();
    calls_.clear();
}

bool Scheduler::ready(const RoutineState& r, bool endOfFrame) const {
    using K = RoutineWait::Kind;
    const auto& w = r.wait;
    // The end-of-frame pass resumes this kind alone, and the ordinary pass below refuses it.
    if (endOfFrame) return w.kind == K::EndOfFrame && w.frame <= clock_.frameCount;
    switch (w.kind) {
        case K::None:
            return true;
        case K::Seconds:
            return clock_.time >= w.until;
        case K::RealSeconds:
            return clock_.realtimeSinceStartup >= w.until;
        case K::Frames:
            return clock_.frameCount >= w.frame;
        case K::EndOfFrame:
            return false;
        case K::Until:
            // Evaluated on each ordinary pass until it holds; an empty condition never does.
            return w.condition && w.condition();
        case K::Routine:
            // A routine earlier in the list than the one it waits for goes on in the next pass, a
            // later one in the same pass.
            return !w.other || w.other->done;
    }
    return true;
}

void Scheduler::runDue() {
    // Delayed calls; ones added while running wait for the next pass.
    const std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled || calls_[i].due > clock_.time) continue;
        // Either the component or its game object is gone, so the call is dropped without running.
        if (!calls_[i].owner->object || !calls_[i].ownerObject->object) {
            calls_[i].cancelled = true;
            continue;
        }
        auto fn = calls_[i].fn;  // the vector may grow while it runs
        if (calls_[i].interval >= 0) {
            // Advances from the due time, not from now, so the rhythm does not drift. Due at 1.0
            // with interval 0.5, a pass at 2.2 runs it once and sets 1.5, leaving the rest to
            // later passes. The minimum step keeps a zero interval moving.
            calls_[i].due += std::max(calls_[i].interval, 1e-4f);
        } else {
            // Marked before the call runs, so the callback can schedule itself again under the
            // same name without being cancelled afterwards.
            calls_[i].cancelled = true;
        }
        const Call& call = calls_[i];
        const std::string owner = call.ownerObject->object ? call.ownerObject->object->name() : call.ownerObject->lastName;
        const std::string what = (call.interval >= 0 ? "repeating call '" : "delayed call '") + call.name + "'";
        CallbackGuard::run(log_, owner, what, fn);
    }
    // The size is read anew each time, so routines started during this pass are visited too, and
    // their first wait may already be over.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        // A copy of the pointer keeps the state alive if resuming makes the vector grow.
        auto r = routines_[i];
        if (r->done || !routineOwners_[i]->object) continue;
        if (ready(*r, false)) resume(r);
    }
    prune();
}

void Scheduler::runEndOfFrame() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto r = routines_[i];
        if (r->done || !routineOwners_[i]->object) continue;
        if (ready(*r, true)) resume(r);
    }
    prune();
}

void Scheduler::prune() {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
    // Packs both vectors with one pair of indexes so they stay parallel: of A, B, C, D with A and
    // C done, B moves to 0 and D to 1, and both shrink to 2.
    std::size_t j = 0;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        const bool gone = !routineOwners_[i]->object;
        // Routines of destroyed owners were skipped by the passes; stopping them here frees their
        // frames.
        if (gone) stop(RoutineHandle(routines_[i]));
        if (routines_[i]->done) continue;
        routines_[j] = std::move(routines_[i]);
        routineOwners_[j] = std::move(routineOwners_[i]);
        ++j;
    }
    routines_.resize(j);
    routineOwners_.resize(j);
}

}  // namespace engine
