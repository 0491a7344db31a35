/*
 * Builds the dancer as a child of this object on awake: it instantiates the prefab, turns it
 * round, hides its racket and copies the outfit onto its CharacterModel.
 */
#include "game/presentation/DancerOnCourt.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/modes/match/CharacterModel.h"

LOBSHOT_REGISTER(DancerOnCourt, "DancerOnCourt")
    .field("character", &DancerOnCourt::character)
    .field("skinMaterial", &DancerOnCourt::skinMaterial)
    .field("shirtMaterial", &DancerOnCourt::shirtMaterial)
    .field("hat", &DancerOnCourt::hat)
    .field("hairStyle", &DancerOnCourt::hairStyle);

void DancerOnCourt::awake() {
    // Without a prefab the object stays empty.
    if (!character) return;
    auto& dancer = engine().instantiate(character, &transform());
    // Facing the player; dancers carry no racket.
    dancer.transform().setLocalRotation(engine::quatFromEuler({0, 180, 0}));
    if (auto* racket = dancer.transform().find("Model/ArmRight/Racket")) racket->gameObject().setActive(false);
    auto* model = dancer.getComponent<CharacterModel>();
    // A prefab with no CharacterModel still appears, turned and without its racket, in its own
    // look.
    if (!model) return;
    model->skinMaterial = skinMaterial;
    model->shirtMaterial = shirtMaterial;
    model->hat = hat;
    model->hairStyle = hairStyle;
    // The outfit fields have to be written before this call, which is what applies them.
    model->awake();  // dressed again, now in this dancer's outfit
}
