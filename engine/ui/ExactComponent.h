#pragma once
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

// The first live component of exactly type T. For final types this is getComponent without the
// casts: the interface walks every element each frame.
template <class T> T* exactComponent(const GameObject& g) {
    static_assert(std::is_final_v<T>, "only final types can be matched exactly");
    // The game links statically, so each type has one type_info: its address is the identity (the
    // name compare behind == would run on every miss).
    for (auto& c : g.components())
        if (&typeid(*c) == &typeid(T) && !c->state().destroyed) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine
