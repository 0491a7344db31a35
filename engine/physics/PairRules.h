#pragma once
#include "engine/core/GameObject.h"

namespace engine {

// Colliders without a body that belong to one assembly (one object, a parent and its child, or
// two children of one parent: a cup's walls and its inner volume, a dot and its marker) do not
// report contacts with each other; every other pair does.
inline bool sameAssembly(const GameObject& a, const GameObject& b) {
    if (&a == &b) return true;
    const Transform* pa = a.transform().parent();
    const Transform* pb = b.transform().parent();
    return pa == &b.transform() || pb == &a.transform() || (pa && pa == pb);
}

}  // namespace engine
