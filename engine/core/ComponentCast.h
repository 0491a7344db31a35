#pragma once
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

// dynamic_cast<T*> with its answer kept per concrete type: finds by type run every frame over the
// same few types, and a cast that fails walks the whole class tree (comparing names) each time.
template <class T> T* componentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);  // an interface beside Component: no single downcast to take
    } else {
        if (!c) return nullptr;
        thread_local std::unordered_map<const std::type_info*, bool> isA;
        const std::type_info* type = &typeid(*c);
        auto it = isA.find(type);
        if (it == isA.end()) it = isA.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
        // Component is a non-virtual base of T, so the downcast is exact.
        return it->second ? static_cast<T*>(c) : nullptr;
    }
}

}  // namespace engine
