#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

// The breakable part of a target: plays its hit and leaves its broken pieces.
class Target : public engine::Component {
public:
    engine::Prefab brokenTarget;
    engine::Ref<engine::Animator> anim;

    void Hit();
};
