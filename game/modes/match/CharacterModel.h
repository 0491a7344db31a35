#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class Renderer;
}

// The dressable parts of a court character: which renderers wear each material slot, and the
// pieces (hats, hair, glasses) an outfit shows or hides. Materials set here are put on at start;
// an empty one leaves the model's own.
class CharacterModel : public engine::Component {
public:
    std::vector<engine::Ref<engine::Renderer>> skin, shirt, trousers, shoes, racket;
    std::vector<engine::Ref<engine::GameObject>> hats, hair;
    engine::Ref<engine::GameObject> glasses;
    engine::MaterialPtr skinMaterial, shirtMaterial, trousersMaterial, shoesMaterial, racketMaterial;
    int hat = -1;       // the hat shown, -1 none
    int hairStyle = 0;  // the hair piece shown, -1 none
    bool wearsGlasses = false;

    void awake() override;

    // The body's material slots, in this order; an outfit names them by index.
    static constexpr int kBodySlots = 4;  // skin, shirt, trousers, shoes
    std::vector<engine::Ref<engine::Renderer>>& bodySlot(int index);

    static void paint(const std::vector<engine::Ref<engine::Renderer>>& slot, const engine::MaterialPtr& material);
    static void showOnly(const std::vector<engine::Ref<engine::GameObject>>& pieces, int shown);
};
