/*
 * Dresses a court character on awake by putting each chosen material on its slot's renderers and
 * showing one hat, one hair piece and, if worn, the glasses. The static helpers paint and showOnly
 * do the work and keep no state, so other code can use them to change an outfit later.
 */
#include "game/modes/match/CharacterModel.h"

#include <stdexcept>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

LOBSHOT_REGISTER(CharacterModel, "CharacterModel")
    .field("skin", &CharacterModel::skin)
    .field("shirt", &CharacterModel::shirt)
    .field("trousers", &CharacterModel::trousers)
    .field("shoes", &CharacterModel::shoes)
    .field("racket", &CharacterModel::racket)
    .field("hats", &CharacterModel::hats)
    .field("hair", &CharacterModel::hair)
    .field("glasses", &CharacterModel::glasses)
    .field("skinMaterial", &CharacterModel::skinMaterial)
    .field("shirtMaterial", &CharacterModel::shirtMaterial)
    .field("trousersMaterial", &CharacterModel::trousersMaterial)
    .field("shoesMaterial", &CharacterModel::shoesMaterial)
    .field("racketMaterial", &CharacterModel::racketMaterial)
    .field("hat", &CharacterModel::hat)
    .field("hairStyle", &CharacterModel::hairStyle)
    .field("wearsGlasses", &CharacterModel::wearsGlasses);

void CharacterModel::awake() {
    paint(skin, skinMaterial);
    paint(shirt, shirtMaterial);
    paint(trousers, trousersMaterial);
    paint(shoes, shoesMaterial);
    paint(racket, racketMaterial);
    showOnly(hats, hat);
    showOnly(hair, hairStyle);
    if (glasses) glasses->setActive(wearsGlasses);
}

// Returns the slot itself, not a copy, so changes to it stay on the model. The racket is not a
// body slot; indexes outside 0 to 3 throw.
std::vector<engine::Ref<engine::Renderer>>& CharacterModel::bodySlot(int index) {
    switch (index) {
        case 0:
            return skin;
        case 1:
            return shirt;
        case 2:
            return trousers;
        case 3:
            return shoes;
        default:
            throw std::out_of_range("no body slot " + std::to_string(index));
    }
}

void CharacterModel::paint(const std::vector<engine::Ref<engine::Renderer>>& slot, const engine::MaterialPtr& material) {
    // Without a material the renderers keep what they have.
    if (!material) return;
    for (const auto& r : slot)
        if (r) r->setSharedMaterial(material);
}

void CharacterModel::showOnly(const std::vector<engine::Ref<engine::GameObject>>& pieces, int shown) {
    // Every piece is switched, so the one shown before goes away. An index that matches none, such
    // as -1, hides them all.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i]) pieces[i]->setActive(static_cast<int>(i) == shown);
}
