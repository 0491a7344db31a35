#include "game/modes/tournament/DanceSetup.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Resources.h"
#include "game/modes/match/Rallex_OpponentClone.h"
#include "game/modes/match/Rallex_PlayerClone.h"
#include "game/modes/tournament/DanceScene.h"

namespace RallexAsset {

LOBSHOT_REGISTER(DanceSetup, "RallexAsset.DanceSetup")
    .field("playerPosition", &DanceSetup::playerPosition)
    .field("opponentPosition", &DanceSetup::opponentPosition)
    .field("danceController", &DanceSetup::danceController);

void DanceSetup::awake() {
    const auto playerPath = Resources::templatePath(engine(), kPlayerPrefab);
    const auto opponentPath = Resources::templatePath(engine(), kOpponentPrefab);
    if (!playerPath || !opponentPath) {
        engine::Debug::logWarning("No player/opponent prefab in resources");
        return;
    }
    engine::Animator* opponentAnim = place(*opponentPath, opponentPosition.get());
    engine::Animator* playerAnim = place(*playerPath, playerPosition.get());
    if (auto* scene = engine().findObjectOfType<DanceScene>()) scene->SetDancers(playerAnim, opponentAnim);
}

engine::Animator* DanceSetup::place(const std::string& templatePath, engine::Transform* at) {
    auto& made =
        at ? engine().instantiate(engine::Prefab{templatePath}, at->position(), at->rotation()) : engine().instantiate(templatePath);
    // On the stage they only dance.
    for (auto* c : made.getComponentsInChildren<Rallex_PlayerClone>(true)) c->setEnabled(false);
    for (auto* c : made.getComponentsInChildren<Rallex_OpponentClone>(true)) c->setEnabled(false);
    if (auto* sparks = made.getComponentInChildren<engine::ParticleSystem>(true)) sparks->stop();
    auto* anim = made.getComponent<engine::Animator>();
    if (anim && danceController) {
        anim->parameters = danceController->parameters;
        anim->states = danceController->states;
        anim->anyStateTransitions = danceController->anyStateTransitions;
        anim->defaultState = danceController->defaultState;
        anim->play(danceController->defaultState.empty() && !anim->states.empty() ? anim->states.front().name : anim->defaultState);
    }
    return anim;
}

}  // namespace RallexAsset
