#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A static event whose listeners are held with their owner and dropped once it is gone, so a
// scene reload never calls into destroyed components.
template <class... Args> class OwnedEvent {
public:
    void AddListener(engine::Component& owner, std::function<void(Args...)> fn) {
        listeners_.push_back({engine::Ref<engine::Component>(&owner), std::move(fn)});
    }

    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
        // A listener may add another while it runs.
        const auto now = listeners_;
        for (const auto& l : now)
            if (l.owner) l.fn(args...);
    }

    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(
            std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return bool(l.owner); }));
    }

private:
    struct Listener {
        engine::Ref<engine::Component> owner;
        std::function<void(Args...)> fn;
    };
    std::vector<Listener> listeners_;
};
