/*
 * Fills the results stage with the player and opponent models and hands their animators to
 * DanceScene, which decides who dances and who sulks. Each model is placed at its marker, has its
 * match behaviour switched off, and takes over the dance controller's states. The opponent's look
 * comes from the outfit number DanceScene read on waking, so that scene component has to have
 * woken first.
 */
#include "game/modes/tournament/DanceSetup.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/meta/ModifyOutfit.h"
#include "game/meta/Resources.h"
#include "game/modes/match/Rallex_OpponentClone.h"
#include "game/modes/match/Rallex_PlayerClone.h"
#include "game/modes/tournament/DanceScene.h"

namespace RallexAsset {

LOBSHOT_REGISTER(DanceSetup, "RallexAsset.DanceSetup")
    .field("playerPosition", &DanceSetup::playerPosition)
    .field("opponentPosition", &DanceSetup::opponentPosition)
    .field("danceController", &DanceSetup::danceController);

void DanceSetup::awake() {
    // Both models are checked before either is made, so one missing prefab does not leave a lone
    // dancer.
    if (!Resources::exists(Resources::kPlayerModel) || !Resources::exists(Resources::kOpponentModel)) {
        engine::Debug::logWarning("No player/opponent prefab in resources");
        return;
    }
    auto* scene = engine().findObjectOfType<DanceScene>();
    engine::Animator* opponentAnim = place(Resources::kOpponentModel, opponentPosition.get());
    // The opponent of the match just played, in the look it had on the court.
    if (auto* look = opponentAnim && scene ? opponentAnim->getComponent<ModifyOutfit>() : nullptr)
        look->Initialize(scene->opponentOutfit());
    engine::Animator* playerAnim = place(Resources::kPlayerModel, playerPosition.get());
    // Comes after both place() calls because the "Dance" and "Sad" triggers are meant for the
    // parameters copied there.
    if (scene) scene->SetDancers(playerAnim, opponentAnim);
}

// Without a marker the model stands at the origin, unrotated. Returns null if nothing was made or
// the model has no animator on its root.
engine::Animator* DanceSetup::place(const char* model, engine::Transform* at) {
    auto* made = Resources::instantiate(model, at ? at->position() : engine::Vec3(0), at ? at->rotation() : engine::Quat(1, 0, 0, 0));
    if (!made) return nullptr;
    // On the stage they only dance.
    for (auto* c : made->getComponentsInChildren<Rallex_PlayerClone>(true)) c->setEnabled(false);
    for (auto* c : made->getComponentsInChildren<Rallex_OpponentClone>(true)) c->setEnabled(false);
    if (auto* sparks = made->getComponentInChildren<engine::ParticleSystem>(true)) sparks->stop();
    auto* anim = made->getComponent<engine::Animator>();
    // The model keeps its own animator and only its state machine is replaced; without a
    // controller it goes on with what it had.
    if (anim && danceController) {
        anim->parameters = danceController->parameters;
        anim->states = danceController->states;
        anim->anyStateTransitions = danceController->anyStateTransitions;
        anim->defaultState = danceController->defaultState;
        // When no default state is named, the first state in the list is played.
        anim->play(danceController->defaultState.empty() && !anim->states.empty() ? anim->states.front().name : anim->defaultState);
    }
    return anim;
}

}  // namespace RallexAsset
