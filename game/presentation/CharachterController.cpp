/*
 * Makes a spectator react when a ball hits it: an angry face pops up and the crowd manager runs a
 * hit animation on its animator. The face can also be asked for by name, without the animation.
 */
#include "game/presentation/CharachterController.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Tags.h"
#include "game/presentation/CrowdRandomEmojes.h"
#include "game/presentation/GoalScoredManager.h"
#include "game/presentation/CrowdRandom.h"

LOBSHOT_REGISTER(CharachterController, "CharachterController")
    .field("EmojiSprite", &CharachterController::EmojiSprite)
    .field("AngrySprites", &CharachterController::AngrySprites)
    .method("ShowEmojyAngryFace", &CharachterController::ShowEmojyAngryFace);

void CharachterController::onCollisionEnter(const engine::Collision& collision) {
    // The tag only has to contain the ball tag, so longer tags built on it count too.
    if (!collision.gameObject || collision.gameObject->tag().find(Tags::Ball) == std::string::npos) return;
    struck_ = true;
    ShowEmojyAngryFace();
    auto crowd = GoalScoredManager::inst();
    auto* own = getComponent<engine::Animator>();
    // Without a crowd manager or an animator, the face is the whole reaction.
    if (!crowd || !own) return;
    // Off until the first hit: a seated spectator costs nothing per frame.
    own->setEnabled(true);
    startRoutine(crowd->CrowdAnimations_HitReaction(own));
}

void CharachterController::ShowEmojyAngryFace() {
    auto emojis = CrowdRandomEmojes::inst();
    if (!EmojiSprite || AngrySprites.empty() || !emojis) return;
    struck_ = true;
    emojis->Pop(*EmojiSprite, *CrowdRandom::Pick(AngrySprites));
}
