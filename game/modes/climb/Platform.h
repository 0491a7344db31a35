#pragma once
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class Animator;
class ParticleSystem;
class Renderer;
}  // namespace engine

class EGGGameManager;

// One racket of the tower: may carry a ball to pick up or a bounce pad, and takes the egg's
// colour when the egg bounces on it.
class Platform : public engine::Component {
public:
    engine::Ref<engine::Animator> bounceAnim;
    engine::Ref<engine::Animator> circle;
    engine::Ref<engine::Renderer> circleImage;
    engine::Ref<engine::ParticleSystem> shellParticles;
    engine::Ref<engine::GameObject> diamondHolder;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    engine::Ref<engine::GameObject> bouncePad;
    int bouncePadChance = 4;
    bool diamond = false;
    bool hasBouncePad = false;
    bool forOnceHitted = true;
    engine::Prefab Collect5MoreBallsText;
    engine::Ref<EGGGameManager> manager;
    LOBSHOT_STATIC(bool, ShowForOncec, true)

    void awake() override;
    void start() override;

    void Bounce(engine::Vec3 particlePosition, const engine::MaterialPtr& mat);
    void SetDiamond(bool hasDiamond, bool canHaveBouncePad);
    void CallPlusEffect();

private:
    void PickUp();
    EGGGameManager* climb();
};
