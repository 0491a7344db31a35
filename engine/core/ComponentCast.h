#pragma once
#include <array>
#include <cstdint>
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
        // A few recent types in front of the full table: a hash lookup per cast adds up too.
        struct Recent {
            const std::type_info* type = nullptr;
            bool isA = false;
        };
        thread_local std::array<Recent, 8> recent;
        thread_local std::unordered_map<const std::type_info*, bool> isA;
        const std::type_info* type = &typeid(*c);
        Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size()];
        if (slot.type != type) {
            auto it = isA.find(type);
            if (it == isA.end()) it = isA.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
            slot = {type, it->second};
        }
        // Component is a non-virtual base of T, so the downcast is exact.
        return slot.isA ? static_cast<T*>(c) : nullptr;
    }
}

}  // namespace engine
