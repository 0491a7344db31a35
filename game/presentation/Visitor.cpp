/*
 * Holds the part lists of one spectator and paints each list with its own material. VisitorSpawner
 * calls dress for the figures it seats and paints the hat itself, since dress leaves the hat
 * alone.
 */
#include "game/presentation/Visitor.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/Renderer.h"
#include "game/modes/match/CharacterModel.h"

LOBSHOT_REGISTER(Visitor, "Visitor")
    .field("anim", &Visitor::anim)
    .field("eyes", &Visitor::eyes)
    .field("pants", &Visitor::pants)
    .field("shirt", &Visitor::shirt)
    .field("skin", &Visitor::skin)
    .field("shoes", &Visitor::shoes)
    .field("hat", &Visitor::hat);

void Visitor::dress(const engine::MaterialPtr& pantsMat, const engine::MaterialPtr& shirtMat, const engine::MaterialPtr& skinMat,
                    const engine::MaterialPtr& shoesMat) {
    // The spawner passes a null material for a slot whose list is empty, so paint is also reached
    // with null.
    CharacterModel::paint(pants, pantsMat);
    CharacterModel::paint(shirt, shirtMat);
    CharacterModel::paint(skin, skinMat);
    CharacterModel::paint(shoes, shoesMat);
}
