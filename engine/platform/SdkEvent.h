#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/Subscription.h"

namespace engine {

// An SDK callback list. Handlers run in the order they subscribed; one added while the event
// fires runs from the next emit, one detached while it fires is not called any more.
template <class... Args> class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    [[nodiscard]] Subscription subscribe(Handler handler) {
        const std::size_t id = ++state_->nextId;
        state_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) std::erase_if(s->handlers, [id](const Entry& e) { return e.id == id; });
        });
    }

    void emit(Args... args) const {
        const auto snapshot = state_->handlers;  // handlers may detach themselves or others
        for (const auto& e : snapshot)
            if (stillAttached(e.id)) (*e.handler)(args...);
    }

    std::size_t handlerCount() const { return state_->handlers.size(); }

private:
    struct Entry {
        std::size_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> handlers;
        std::size_t nextId = 0;
    };
    bool stillAttached(std::size_t id) const {
        for (const auto& e : state_->handlers)
            if (e.id == id) return true;
        return false;
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
