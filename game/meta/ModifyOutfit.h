#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/meta/Outfit.h"

class CharacterModel;

// Puts an outfit on a court character. The model's own CharacterModel lists the renderers of
// each slot and the hat, hair and glasses pieces; the indices here say which body slot takes
// which of the outfit's materials.
class ModifyOutfit : public engine::Component {
public:
    std::optional<Outfit> outfit;
    engine::Ref<CharacterModel> character;
    engine::Ref<engine::GameObject> skirt;
    int rendererPantsIndex = 2;
    int rendererShirtIndex = 1;
    int rendererSkinIndex = 0;
    int rendererShoesIndex = 3;
    bool player = false;  // dressed as the player's choice, else as the next opponent
    bool dontUpdateOnAwake = false;

    static constexpr float kHatForward = 0.06f;  // a female outfit's hat sits over the ponytail

    void awake() override;

    // editor: the look as authored, without the hat's forward step.
    void SetOutfit(bool editor);
    // Dresses as opponent look `index` (the results scene's dancers, the stands' visitors).
    void Initialize(int index);

private:
    std::string slotProblem() const;
    void dressHats(bool editor);
    void restHats();

    std::vector<engine::Vec3> hatRest_;  // hats' local positions before any step forward
};
