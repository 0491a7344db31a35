/*
 * Plays the opponent's side of a rally. Each update turns it towards the aim point last given
 * through SetTarget, and a ball entering its trigger is returned through HitBall or missed for
 * lying too far to the side. HitBall picks a random spot on the player's line and passes it to the
 * player, just as the player's shot passes its aim here. The referee serves through the same
 * HitBall, once ball refers to the new ball.
 */
#include "game/modes/match/Rallex_OpponentClone.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/core/Target.h"
#include "game/modes/match/MatchMoves.h"
#include "game/modes/match/Rallex_BallClone.h"
#include "game/modes/match/Rallex_PlayerClone.h"
#include "game/modes/match/RallyReferee.h"
#include "game/presentation/RandomPitch.h"

namespace RallexAsset {

LOBSHOT_REGISTER(Rallex_OpponentClone, "RallexAsset.Rallex_OpponentClone")
    .field("turnSpeed", &Rallex_OpponentClone::turnSpeed)
    .field("anim", &Rallex_OpponentClone::anim)
    .field("head", &Rallex_OpponentClone::head)
    .field("lookAt", &Rallex_OpponentClone::lookAt)
    .field("arrow", &Rallex_OpponentClone::arrow)
    .field("force", &Rallex_OpponentClone::force)
    .field("upForce", &Rallex_OpponentClone::upForce)
    .field("player", &Rallex_OpponentClone::player)
    .field("moveRange", &Rallex_OpponentClone::moveRange)
    .field("servePoint", &Rallex_OpponentClone::servePoint)
    .field("hitAudio", &Rallex_OpponentClone::hitAudio)
    .field("randomPitch", &Rallex_OpponentClone::randomPitch)
    .field("notRotating", &Rallex_OpponentClone::notRotating)
    .method("TriggerArrow", &Rallex_OpponentClone::TriggerArrow)
    .method("GameWin", &Rallex_OpponentClone::GameWin);

using engine::Vec3;

// The two outcome flags are static and shared with the player, so they are cleared here; otherwise
// the outcome of the previous level would carry over.
void Rallex_OpponentClone::start() {
    isGameEnd() = false;
    isPlayerWin() = false;
    if (servePoint) serveStart = servePoint->position();
}

void Rallex_OpponentClone::update() { Move(); }

void Rallex_OpponentClone::Move() {
    // The zero vector stands for no target yet, which leaves pose and animator alone. Past this
    // check only animator parameters and heading are set; no position is written.
    if (target == Vec3(0)) return;
    const Vec3 at = transform().position();
    moving = glm::distance(at, target) > 0.1f;
    // Within 0.1 of the target, right keeps its last value and the heading goes back to 0.
    if (moving) right = at.x < target.x;
    MatchMoves::setMoveParameters(anim.get(), right, moving);
    rotation = !moving ? 0.0f : right ? 91.0f : -90.0f;
    if (!notRotating) MatchMoves::turnTowards(transform(), rotation, turnSpeed * engine::Time::deltaTime());
}

void Rallex_OpponentClone::lateUpdate() {
    if (head && lookAt) head->lookAt(lookAt->position());
    // The serve point follows the body sideways but keeps the height and depth stored in start, so
    // returns leave from a steady line.
    if (servePoint) servePoint->setPosition(Vec3(transform().position().x, serveStart.y, serveStart.z));
}

void Rallex_OpponentClone::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(Tags::Ball) || justHit) return;
    auto* script = other.gameObject().getComponent<Rallex_BallClone>();
    if (!script || script->inactive) return;
    // Only the sideways gap counts: a body at x 0.5 misses a ball at x 2.0, since 1.5 is more than
    // 1.3.
    if (std::abs(transform().position().x - other.transform().position().x) > kReach) {
        // Out of reach: now and then a swing at thin air.
        if (engine::Random::Range(0, 2) == 0 && anim) anim->setTrigger("Hit right");
        return;
    }
    startRoutine(JustHit());
    if (anim) anim->setTrigger("Hit right");
    HitBall(false, nullptr);
    returned();
}

// Without a Target among its children the rally simply goes on. With one, the flags are set at
// once, so the player's Serve hands out no more balls during the 2 s before GameWin.
void Rallex_OpponentClone::returned() {
    Target* carried = getComponentInChildren<Target>();
    if (!carried) return;
    isGameEnd() = true;
    isPlayerWin() = true;
    carried->Hit();
    if (auto* manager = engine().findObjectOfType<RallyReferee>()) manager->AddBonus();
    engine::guardSilent([&] {
        if (auto* body = player->gameObject().getComponentInChildren<engine::Animator>()) body->setBool("Moving", false);
    });
    engine::Debug::log(std::string("GameEnd win hit target 0 isGameEnd ") + (isGameEnd() ? "True" : "False") + " isPlayerWin " +
                       (isPlayerWin() ? "True" : "False"));
    invoke(this, 2, &Rallex_OpponentClone::GameWin, "GameWin");
}

void Rallex_OpponentClone::HitBall(bool /*noFlame*/, engine::Transform* spawnPosition) {
    if (randomPitch) randomPitch->Set();
    if (hitAudio) hitAudio->play();
    const float x = engine::Random::Range(-moveRange, moveRange);
    const Vec3 aim(x, 0, player->position().z);
    if (auto* script = ball->gameObject().getComponent<Rallex_BallClone>()) script->SetLastHit(false);
    const Vec3 direction = glm::normalize(aim - transform().position());
    if (auto* other = player->gameObject().getComponent<Rallex_PlayerClone>()) other->SetTarget(aim);
    // The ball is moved to a fixed launch point instead of leaving from where it was touched; with
    // neither point set it stays where it is.
    engine::Transform* from = spawnPosition ? spawnPosition : servePoint.get();
    if (from) ball->setPosition(from->position());
    // The body must be released before it gets a velocity. With force 8, upForce 4 and a level
    // direction of (0, 0, -1) the ball leaves at (0, 4, -8).
    if (auto* body = MatchMoves::release(*ball)) body->setVelocity(force * direction + upForce * Vec3(0, 1, 0));
}

// While justHit is set, ball contacts are ignored. The referee also starts this before a serve, so
// the opponent does not return its own ball.
engine::Routine Rallex_OpponentClone::JustHit() {
    justHit = true;
    co_await engine::WaitSeconds{1};
    justHit = false;
}

void Rallex_OpponentClone::TriggerArrow() {
    if (arrow) arrow->setTrigger("Play");
}

void Rallex_OpponentClone::GameWin() { Tolvan::ZovoDade::GameManager::Instance()->GameWin(); }

}  // namespace RallexAsset
