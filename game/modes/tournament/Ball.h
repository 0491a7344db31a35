#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/modes/match/Rallex_BallClone.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace RallexAsset {

// The tournament ball: the match ball, which a power-up can set on fire.
class Ball : public Rallex_BallClone {
public:
    engine::Ref<engine::Renderer> flames;  // shown with `flameMaterial` while it burns
    engine::MaterialPtr flameMaterial;
    engine::Ref<engine::GameObject> circle;  // the marker under a normal ball
    engine::Ref<engine::Animator> anim;      // "Grow" when it catches fire
    bool onFire = false;

    void SetOnFire();
};

}  // namespace RallexAsset
