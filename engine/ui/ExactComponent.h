#pragma once
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

// The first live component of exactly type T. For final types this is getComponent without the
// casts: the interface walks every element each frame.
template <class T> T* exactComponent(const GameObject& g) {
    static_assert(std::is_final_v<T>, "only final types can be matched exactly");
    const auto& comps = g.components();
    // One type_info per type in a static link makes the address test enough almost always; the
    // name comparison behind == (a string compare on a miss) is the fallback.
    for (auto& c : comps)
        if (&typeid(*c) == &typeid(T) && !c->state().destroyed) return static_cast<T*>(c.get());
    for (auto& c : comps)
        if (typeid(*c) == typeid(T) && !c->state().destroyed) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine
