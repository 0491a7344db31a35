#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

// The cut marker on a dot: shows where the ball first meets something, and tells the controller
// whether that is a basket.
class SetLineXTargetMaterials : public engine::Component {
public:
    engine::MaterialPtr RedMat;
    engine::MaterialPtr GreenMat;
    engine::MaterialPtr whiteMat;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    void SetRedMaterial();
    void SetGreenMaterial();
    void SetWhiteMaterial();

    void onTriggerEnter(engine::Collider& other) override;

    static bool IsBasketTag(std::string_view tag);
};
