/*
 * Turns an outfit into what is seen on a character: body materials, racket, hair, skirt, hat and
 * glasses. awake and Initialize each load an outfit by name and pass it on through SetOutfit,
 * which other code may also call after filling the outfit field itself. SetOutfit checks the slot
 * indices, paints the shared CharacterModel's parts and leaves the hats to dressHats, which
 * depends on the rest positions kept by restHats.
 */
#include "game/meta/ModifyOutfit.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "game/core/SavedKeys.h"
#include "game/modes/match/CharacterModel.h"

LOBSHOT_REGISTER(ModifyOutfit, "ModifyOutfit")
    .field("character", &ModifyOutfit::character)
    .field("skirt", &ModifyOutfit::skirt)
    .field("rendererPantsIndex", &ModifyOutfit::rendererPantsIndex)
    .field("rendererShirtIndex", &ModifyOutfit::rendererShirtIndex)
    .field("rendererSkinIndex", &ModifyOutfit::rendererSkinIndex)
    .field("rendererShoesIndex", &ModifyOutfit::rendererShoesIndex)
    .field("player", &ModifyOutfit::player)
    .field("dontUpdateOnAwake", &ModifyOutfit::dontUpdateOnAwake);

namespace {
// Every renderer of a piece, also those of its hidden parts.
void paintAll(const engine::Ref<engine::GameObject>& piece, const engine::MaterialPtr& material) {
    // An outfit without this material leaves the piece as it was.
    if (!piece || !material) return;
    for (auto* r : piece->getComponentsInChildren<engine::Renderer>(true)) r->setSharedMaterial(material);
}
}  // namespace

void ModifyOutfit::awake() {
    // The outfit then stays empty until someone sets the field and calls SetOutfit, or calls
    // Initialize.
    if (dontUpdateOnAwake) return;
    auto& store = engine().store();
    outfit = Outfit::Load(player ? Outfit::PlayerName(store.getInt(SavedKeys::Player, 0))
                                 : Outfit::OpponentName(store.getInt(SavedKeys::Match, 0)));
    SetOutfit(false);
}

void ModifyOutfit::Initialize(int index) {
    outfit = Outfit::Load(Outfit::OpponentName(index));
    SetOutfit(false);
}

std::string ModifyOutfit::slotProblem() const {
    const std::pair<const char*, int> slots[] = {
        {"pants", rendererPantsIndex}, {"shirt", rendererShirtIndex}, {"skin", rendererSkinIndex}, {"shoes", rendererShoesIndex}};
    // Reports the first index out of range, and an empty text means all four fit. With four slots,
    // an index of 4 is refused, since the last one is 3.
    for (const auto& [what, index] : slots)
        if (index < 0 || index >= CharacterModel::kBodySlots)
            return std::string("its ") + what + " goes to material slot " + std::to_string(index) + ", but the body has slots 0 to " +
                   std::to_string(CharacterModel::kBodySlots - 1);
    return {};
}

void ModifyOutfit::SetOutfit(bool editor) {
    // A failed load leaves the outfit empty, so the character keeps the look it had.
    if (!outfit || !character) return;
    if (const std::string problem = slotProblem(); !problem.empty()) {
        // Nothing is put on: half an outfit would pass for a look of its own.
        engine::Debug::logError("Outfit \"" + outfit->name + "\" cannot be put on '" + gameObject().name() + "': " + problem);
        return;
    }
    // Materials are shared assets here and a renderer copies one before changing it, so the
    // editor's shared list and the model's own list are dressed alike.
    CharacterModel::paint(character->bodySlot(rendererPantsIndex), outfit->pants);
    CharacterModel::paint(character->bodySlot(rendererShirtIndex), outfit->shirt);
    CharacterModel::paint(character->bodySlot(rendererSkinIndex), outfit->skin);
    CharacterModel::paint(character->bodySlot(rendererShoesIndex), outfit->shoes);
    CharacterModel::paint(character->racket, outfit->racket);
    // All hair pieces get the colour, and only then is the one numbered hairType picked to show.
    for (const auto& piece : character->hair) paintAll(piece, outfit->hair);
    CharacterModel::showOnly(character->hair, outfit->hairType);
    if (skirt) skirt->setActive(outfit->female);
    dressHats(editor);
    if (character->glasses) character->glasses->setActive(outfit->glasses);
}

void ModifyOutfit::restHats() {
    const auto& hats = character->hats;
    // Filled on the first call only, before any hat has been moved. An absent hat still takes an
    // entry, so index i means the same hat in both lists.
    if (hatRest_.empty())
        for (const auto& h : hats) hatRest_.push_back(h ? h->transform().localPosition() : engine::Vec3(0));
    for (std::size_t i = 0; i < hats.size() && i < hatRest_.size(); ++i)
        if (hats[i]) hats[i]->transform().setLocalPosition(hatRest_[i]);
}

void ModifyOutfit::dressHats(bool editor) {
    // From where the hats were made: a second outfit must not step the hat forward again.
    restHats();
    const auto& hats = character->hats;
    for (std::size_t i = 0; i < hats.size(); ++i) {
        if (!hats[i]) continue;
        // A hatType of -1 matches no index, so every hat is hidden.
        const bool worn = static_cast<int>(i) == outfit->hatType;
        hats[i]->setActive(worn);
        if (!worn) continue;
        paintAll(hats[i], outfit->hatMat);
        // The step is relative, hence the reset above: a hat resting at z 0.10 goes to 0.16 at
        // each dressing, where without the reset the second would reach 0.22.
        if (outfit->female && !editor) hats[i]->transform().translate(engine::Vec3(0, 0, kHatForward));
    }
}
