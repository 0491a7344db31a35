#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class Renderer;
}

// Gives its renderer one of a few looks at random, so copies of a template tell apart.
class ChooseRandomMaterial : public engine::Component {
public:
    std::vector<engine::MaterialPtr> colorsMaterials;
    engine::Ref<engine::Renderer> renderer;

    void start() override;
};
