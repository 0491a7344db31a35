#pragma once
#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// Calls fn(component) on every live, active and enabled component of the object (the transform
// aside) through the engine's hook guard. Components added by a callback wait for the next message.
template <class F> void sendToComponents(GameObject& object, const char* hook, F&& fn) {
    const auto& comps = object.components();
    const std::size_t n = comps.size();
    for (std::size_t i = 1; i < std::min(n, comps.size()); ++i) {
        Component* c = comps[i].get();
        if (!c->handle()->object || !c->isActiveAndEnabled()) continue;
        object.engine().call(*c, hook, [&] { fn(*c); });
    }
}

// True when the object or one above it is being destroyed.
inline bool isDying(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().destroyPending()) return true;
    return false;
}

}  // namespace engine
