#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

// A spectator on the stands. The figure is built of parts, so each of the four material slots
// (trousers, shirt, skin, shoes) is the list of parts that wear it.
class Visitor : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Animator> eyes;
    std::vector<engine::Ref<engine::Renderer>> pants, shirt, skin, shoes;
    engine::Ref<engine::GameObject> hat;

    void dress(const engine::MaterialPtr& pantsMat, const engine::MaterialPtr& shirtMat, const engine::MaterialPtr& skinMat,
               const engine::MaterialPtr& shoesMat);
};
