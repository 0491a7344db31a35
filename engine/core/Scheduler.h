#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

struct Clock;
class Component;
class Log;

// Delayed and repeating calls, and routines, owned by components.
class Scheduler {
public:
    Scheduler(Clock& clock, Log& log) : clock_(clock), log_(log) {}
    ~Scheduler();

    void schedule(Component& owner, float delay, float interval, std::function<void()> fn, std::string name);
    void cancel(const Component& owner, std::string_view name);  // empty name: all of the owner's
    bool isScheduled(const Component& owner, std::string_view name) const;

    RoutineHandle start(Component& owner, Routine routine);
    void stop(const RoutineHandle& handle);
    void stopAll(const Component& owner);
    void stopAll();

    void runDue();         // delayed calls, then routines whose wait is over
    void runEndOfFrame();  // routines waiting for the end of the frame
    std::size_t pendingCalls() const { return calls_.size(); }
    std::size_t runningRoutines() const { return routines_.size(); }

private:
    struct Call {
        std::shared_ptr<ObjectHandle> owner;        // the component
        std::shared_ptr<ObjectHandle> ownerObject;  // its game object
        double due;
        float interval;  // < 0: once
        std::function<void()> fn;
        std::string name;
        bool cancelled = false;
    };
    bool ready(const RoutineState& r, bool endOfFrame) const;
    void resume(const std::shared_ptr<RoutineState>& r);
    void prune();

    Clock& clock_;
    Log& log_;
    std::vector<Call> calls_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<ObjectHandle>> routineOwners_;  // parallel to routines_
};

}  // namespace engine
