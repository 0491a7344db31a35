#pragma once
#include <functional>
#include <utility>

namespace engine {

// Keeps an event handler attached for as long as it lives; dropping it detaches the handler, so
// a destroyed listener is never called.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> detach) : detach_(std::move(detach)) {}
    Subscription(Subscription&& o) noexcept : detach_(std::exchange(o.detach_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            detach_ = std::exchange(o.detach_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (auto d = std::exchange(detach_, nullptr)) d();
    }

private:
    std::function<void()> detach_;
};

}  // namespace engine
