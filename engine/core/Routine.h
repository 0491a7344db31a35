/*
 * Lets game code written as coroutines pause and go on later. Calling a coroutine yields a Routine
 * that owns its frame; release() hands that frame on to a shared RoutineState, which RoutineHandle
 * objects observe. The awaitables become a WaitAwaiter that suspends the coroutine and leaves a
 * RoutineWait in its promise, where the code that resumed it can pick it up and decide when to
 * resume again.
 */
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, RealSeconds, Frames, EndOfFrame, Until, Routine };
    Kind kind = Kind::None;
    double until = 0;     // time (scaled or real) at which it may go on
    long long frame = 0;  // frame from which it may go on
    std::function<bool()> condition;
    std::shared_ptr<struct RoutineState> other;
};

// The coroutine type of a routine: `Routine Foo::run() { co_await WaitSeconds{1}; }`.
class Routine {
public:
    struct promise_type {
        RoutineWait pending;  // what the last co_await asked for
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // The body does not start when the coroutine is called, so the frame can be stored, or
        // dropped, before its first statement runs.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive, so done() and the stored error can
        // still be read; the holder of the handle must destroy it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // Gives up ownership: the caller must destroy the frame, and this object's destructor then
    // does nothing.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Sole owner of a released frame. Copying is deleted because two copies would destroy the same
// frame twice.
struct RoutineState {
    Routine::Handle handle;
    RoutineWait wait;
    bool done = false;
    bool running = false;  // inside resume(): a stop then only marks it done
    class Component* owner = nullptr;
    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

// A started routine; tests false once it has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const { return state_ && !state_->done; }
    explicit operator bool() const { return running(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
template <class F> struct WaitAwaiter {
    F set;
    // Suspends even for a wait of zero seconds, so each co_await gives control back at least once.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { set(h.promise().pending); }
    void await_resume() const noexcept {}
};
template <class F> WaitAwaiter(F) -> WaitAwaiter<F>;  // older compilers do not deduce aggregates
double scaledNow();
double realNow();
long long frameNow();
}  // namespace detail

// Awaitables.
struct WaitSeconds {
    float seconds;
    auto operator co_await() const {
        // The deadline is fixed when co_await is evaluated: 0.5 seconds awaited at time 10 gives
        // 10.5.
        double until = detail::scaledNow() + seconds;
        return detail::WaitAwaiter{[until](RoutineWait& w) { w = {RoutineWait::Kind::Seconds, until, 0, {}, {}}; }};
    }
};
struct WaitRealSeconds {
    float seconds;
    auto operator co_await() const {
        double until = detail::realNow() + seconds;
        return detail::WaitAwaiter{[until](RoutineWait& w) { w = {RoutineWait::Kind::RealSeconds, until, 0, {}, {}}; }};
    }
};
struct NextFrame {
    auto operator co_await() const {
        // Awaited in frame 7, this stores 8, so further passes within frame 7 do not resume the
        // routine.
        long long f = detail::frameNow() + 1;
        return detail::WaitAwaiter{[f](RoutineWait& w) { w = {RoutineWait::Kind::Frames, 0, f, {}, {}}; }};
    }
};
struct EndOfFrame {
    auto operator co_await() const {
        // Stores the current frame, not the next, so the wait can end in the same frame.
        long long f = detail::frameNow();
        return detail::WaitAwaiter{[f](RoutineWait& w) { w = {RoutineWait::Kind::EndOfFrame, 0, f, {}, {}}; }};
    }
};
struct WaitUntil {
    std::function<bool()> condition;
    auto operator co_await() const {
        auto c = condition;
        return detail::WaitAwaiter{[c](RoutineWait& w) { w = {RoutineWait::Kind::Until, 0, 0, c, {}}; }};
    }
};
// The wait shares the other routine's state, so its done flag stays readable after the caller's
// handle is gone.
inline auto operator co_await(const RoutineHandle& other) {
    return detail::WaitAwaiter{[s = other.state()](RoutineWait& w) { w = {RoutineWait::Kind::Routine, 0, 0, {}, s}; }};
}

}  // namespace engine
