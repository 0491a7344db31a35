/*
 * Turns pointer drags into serves and returns, and drives the player's heading, animation and
 * range circle. Each update turns the body, then decides whether a shot is possible, and reads
 * input only while the circle is shown, so ShotInput depends on RangeCheck having run.
 * lastFillAmount carries the kind of shot from press to release: 1 for a serve, -1 for a return.
 * Hit launches a return at once but leaves a serve to ServeRoutine, which waits for the swing. The
 * referee found in start makes the balls and is used by every Hit.
 */
#include "game/modes/match/Rallex_PlayerClone.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SavedKeys.h"
#include "game/modes/match/MatchMoves.h"
#include "game/modes/match/Rallex_BallClone.h"
#include "game/modes/match/Rallex_OpponentClone.h"
#include "game/modes/match/RallyReferee.h"
#include "game/presentation/RandomPitch.h"

namespace RallexAsset {

LOBSHOT_REGISTER(Rallex_PlayerClone, "RallexAsset.Rallex_PlayerClone")
    .field("turnSpeed", &Rallex_PlayerClone::turnSpeed)
    .field("ballRange", &Rallex_PlayerClone::ballRange)
    .field("force", &Rallex_PlayerClone::force)
    .field("upForce", &Rallex_PlayerClone::upForce)
    .field("moveRange", &Rallex_PlayerClone::moveRange)
    .field("maxDragTime", &Rallex_PlayerClone::maxDragTime)
    .field("dragDistance", &Rallex_PlayerClone::dragDistance)
    .field("swipeSensitivity", &Rallex_PlayerClone::swipeSensitivity)
    .field("maxPower", &Rallex_PlayerClone::maxPower)
    .field("anim", &Rallex_PlayerClone::anim)
    .field("head", &Rallex_PlayerClone::head)
    .field("lookAt", &Rallex_PlayerClone::lookAt)
    .field("rangeCircle", &Rallex_PlayerClone::rangeCircle)
    .field("opponent", &Rallex_PlayerClone::opponent)
    .field("hitAudio", &Rallex_PlayerClone::hitAudio)
    .field("fireBallAudio", &Rallex_PlayerClone::fireBallAudio)
    .field("randomPitch", &Rallex_PlayerClone::randomPitch)
    .field("swipeLabel", &Rallex_PlayerClone::swipeLabel)
    .field("arrowHolder", &Rallex_PlayerClone::arrowHolder)
    .field("playerArrow", &Rallex_PlayerClone::playerArrow)
    .field("scoreTexts", &Rallex_PlayerClone::scoreTexts)
    .field("matchLabel", &Rallex_PlayerClone::matchLabel)
    .field("racket", &Rallex_PlayerClone::racket)
    .field("brokenRacket", &Rallex_PlayerClone::brokenRacket)
    .field("diamondEffect", &Rallex_PlayerClone::diamondEffect)
    .method("Serve", &Rallex_PlayerClone::Serve)
    .method("GameOver", &Rallex_PlayerClone::GameOver);

using engine::Vec3;

void Rallex_PlayerClone::start() {
    manager = engine().findObjectOfType<RallyReferee>();
    if (rangeCircle) rangeCircle->setBool("Show", false);
    if (scoreTexts) {
        scoreTexts->setActive(false);
        if (auto* label = matchLabel ? matchLabel->getComponent<engine::Text>() : nullptr)
            label->text = "Tournament #" + std::to_string(engine().store().getInt(SavedKeys::Tournament, 0) + 1);
    }
}

void Rallex_PlayerClone::update() {
    Move();
    // With showBar set, the update goes on even without a ball, because the ball of a serve is
    // made only when the swipe ends.
    if (!ball && !showBar) return;
    engine::guardSilent([&] { RangeCheck(); });
    if (rangeShown()) ShotInput();
}

void Rallex_PlayerClone::lateUpdate() {
    if (head && lookAt) head->lookAt(lookAt->position());
}

void Rallex_PlayerClone::Move() {
    if (target == Vec3(0)) return;
    const Vec3 at = transform().position();
    if (glm::distance(at, target) > 0.1f) {
        // Once a shot is possible the run stops, even short of the target, and the body turns back
        // to its resting heading of 180.
        const bool inRange = rangeShown();
        moving = !inRange;
        // Mirrored from the opponent's test, since the two rest at opposite headings, 180 and 0.
        if (!inRange) right = target.x < at.x;
    } else {
        moving = false;
    }
    MatchMoves::setMoveParameters(anim.get(), right, moving);
    rotation = !moving ? 180.0f : right ? -90.0f : 91.0f;
    MatchMoves::turnTowards(transform(), rotation, turnSpeed * engine::Time::deltaTime());
}

Rallex_BallClone* Rallex_PlayerClone::ballScript() const { return ball ? ball->gameObject().getComponent<Rallex_BallClone>() : nullptr; }

bool Rallex_PlayerClone::rangeShown() const { return rangeCircle && rangeCircle->getBool("Show"); }

// Only depth is compared, so a ball far to the side still counts: with ballRange 2, a player at z
// -4 reaches a ball at z -2.5. Without a ball the gap is 0, but the missing script keeps the
// circle off. A ball marked inactive after a point turns it off too.
void Rallex_PlayerClone::RangeCheck() {
    const float gap = ball ? std::abs(transform().position().z - ball->position().z) : 0.0f;
    auto* script = ballScript();
    if (showBar || (gap < ballRange && script && !script->inactive)) {
        ShowRangeCircle();
    } else if (rangeShown()) {
        rangeCircle->setBool("Show", false);
    }
}

void Rallex_PlayerClone::ShowRangeCircle() {
    // Leaving early while the circle is shown makes the swipe hint count once per showing, not
    // once per frame. The hint plays at most three times, for counts 0 to 2, and only for returns
    // while the stored match number is 0.
    if (rangeShown()) return;
    engine::guardSilent([&] {
        rangeCircle->setBool("Show", true);
        if (engine().store().getInt(SavedKeys::Match, 0) == 0 && !showBar && swipeLabelCount <= 2) {
            swipeLabel->setTrigger("Play");
            swipeLabelCount += 1;
        }
    });
}

void Rallex_PlayerClone::ShotInput() {
    auto& in = engine().input();
    const engine::Vec2 pointer = in.mousePosition();
    const float now = engine::Time::time();
    bool released = false;
    if (in.getMouseButtonDown(0) && shoot) {
        canShoot = true;
        // The kind of shot is fixed at the press, so later changes of showBar do not alter a swipe
        // under way.
        lastFillAmount = showBar ? 1.0f : -1.0f;
        startPos = Vec3(pointer, 0);
        startTime = now;
        if (auto* body = ball ? MatchMoves::bodyOf(*ball) : nullptr) {
            // The velocity is saved before the body is frozen, so that ResetShot can give it back.
            startVelocity = body->velocity();
            // The ball hangs in the air while the player swipes.
            body->setKinematic(true);
        }
        engine::Debug::log("MouseDown (1)");
    } else if (in.getMouseButton(0) && canShoot) {
        // Holding longer than maxDragTime cancels the swipe: a return's ball flies on, and with
        // canShoot cleared the later release does nothing.
        if (now - startTime > maxDragTime) ResetShot();
        engine::Debug::log("MouseDown (2)");
    } else if (in.getMouseButtonUp(0) && canShoot) {
        released = true;
        // The flight is restored first, so a swipe too short to count leaves the ball on its old
        // path; a valid one overwrites that velocity in Hit.
        ResetShot();
        engine::Debug::log("MouseDown (3)");
    }
    if (!released || glm::distance(startPos, Vec3(pointer, 0)) <= dragDistance) return;
    // Only vertical travel sets the power, while the minimum swipe length above counts both
    // directions.
    distance = std::abs(pointer.y - startPos.y);
    Hit(pointer);
    afterHit();
}

void Rallex_PlayerClone::afterHit() {
    // Serve tests the flag again when it runs, since the opponent can end the level within these 2
    // s.
    if (!Rallex_OpponentClone::isGameEnd()) invoke(this, 2, &Rallex_PlayerClone::Serve, "Serve");
}

void Rallex_PlayerClone::ResetShot() {
    canShoot = false;
    // A serve has no flight to restore, so it is only disarmed.
    if (lastFillAmount >= 0 || !ball) return;
    if (auto* body = MatchMoves::bodyOf(*ball)) {
        body->setKinematic(false);
        body->setVelocity(startVelocity);
    }
}

void Rallex_PlayerClone::Hit(const engine::Vec2& pointer) {
    if (lastFillAmount >= 0) {
        // The referee replaces ball with a new one here, so this must come before the release and
        // launch below.
        manager->Serve();
        showBar = false;
    } else {
        if (anim) anim->setTrigger("Hit right");
        if (randomPitch) randomPitch->Set();
        if (hitAudio) hitAudio->play();
    }
    // In a bonus level the racket breaks on a shot made one target short of the goal or later:
    // with a stored BonusMax of 0 that is from 2 diamonds, while AddBonus finishes at 3.
    if (manager->bonus && racket && manager->bonusDiamonds >= engine().store().getInt(SavedKeys::BonusMax, 0) + 2) {
        racket->gameObject().setActive(false);
        if (brokenRacket) {
            auto& broken = engine().instantiate(brokenRacket);
            broken.transform().setPosition(racket->position());
            broken.transform().setRotation(racket->rotation());
            engine().destroy(broken, 3);
        }
    }
    // With sensitivity 0.01, a swipe of 200 to the right aims at x 2; one of 500 would give 5 and
    // is held to moveRange, 3.
    const float x = std::clamp(swipeSensitivity * (pointer.x - startPos.x), -moveRange, moveRange);
    const Vec3 aim(x, 0, opponent->position().z);
    engine::Rigidbody* body = MatchMoves::release(*ball);
    // The referee reads this mark to decide who wins the point, and the ball needs it to judge a
    // landing as out.
    if (auto* script = ballScript()) script->SetLastHit(true);
    const Vec3 direction = glm::normalize(aim - transform().position());
    if (auto* other = opponent->gameObject().getComponent<Rallex_OpponentClone>()) other->SetTarget(aim);
    if (arrowHolder) arrowHolder->lookAt(aim);
    if (playerArrow) playerArrow->setTrigger("Show");
    // A vertical swipe of 400 gives power 1, the plain force; 1200 gives 3, which a return caps at
    // maxPower, 2.5.
    const float power = distance / 100 * 0.25f;
    engine::Debug::log("direction " + std::to_string(direction.x) + ", " + std::to_string(direction.y) + ", " +
                       std::to_string(direction.z) + " force " + std::to_string(force) + " upForce " + std::to_string(upForce) +
                       " distance " + std::to_string(distance));
    if (lastFillAmount < 0) {
        if (body) {
            // Let go first: a body let go starts from rest.
            body->setKinematic(false);
            body->setVelocity(std::min(power, maxPower) * (force * direction + upForce * Vec3(0, 1, 0)));
        }
    } else {
        startRoutine(ServeRoutine(direction, lastFillAmount > 0.8f));
    }
    canShoot = false;
    // The 0.7 s pause outlasts the 0.28 s serve delay, so no new press changes lastFillAmount
    // before ServeRoutine reads it.
    startRoutine(ShootingPause());
}

engine::Routine Rallex_PlayerClone::ServeRoutine(Vec3 direction, bool powerServe) {
    if (anim) anim->setTrigger(powerServe ? "Power serve" : "Serve");
    // Keeps hold of this ball through the wait, as ball may refer to another one afterwards. If it
    // is gone by then, the routine ends without launch, reward or sound.
    engine::Ref<engine::Transform> served = ball;
    co_await engine::WaitSeconds{0.28f};
    if (!served) co_return;
    auto* body = MatchMoves::bodyOf(*served);
    if (body) {
        body->setKinematic(false);
        // A fill of 1 scales the force by 1.1, so force 8 becomes 8.8; the upward part is not
        // scaled.
        body->setVelocity(force * (0.3f * lastFillAmount + 0.8f) * direction + upForce * Vec3(0, 1, 0));
    }
    if (lastFillAmount > 0.95f && !manager->bonus) {
        if (diamondEffect) diamondEffect->setTrigger("Play");
        auto& store = engine().store();
        store.setInt(SavedKeys::Diamonds, store.getInt(SavedKeys::Diamonds, 0) + 1);
    }
    if (randomPitch) randomPitch->Set();
    if (hitAudio) hitAudio->play();
}

engine::Routine Rallex_PlayerClone::ShootingPause() {
    shoot = false;
    co_await engine::WaitSeconds{0.7f};
    shoot = true;
}

void Rallex_PlayerClone::ComboDone(Rallex_BallClone* script) {
    // The referee passes null when a point ends, which stays silent.
    if (script && fireBallAudio) fireBallAudio->play();
}

void Rallex_PlayerClone::Serve() {
    auto& gameEnd = Rallex_OpponentClone::isGameEnd();
    auto& playerWin = Rallex_OpponentClone::isPlayerWin();
    // Tested first so that a win already recorded is not turned into a loss.
    if (gameEnd) return;
    // The counter covers each ball the referee has made: at 3 a fourth is handed out, and the call
    // that finds 4 ends the level as lost.
    if (manager->BallsInstantiatedCounter < 4) {
        manager->Serve();
    } else {
        gameEnd = true;
        playerWin = false;
        invoke(this, 2.5f, &Rallex_PlayerClone::GameOver, "GameOver");
    }
    engine::Debug::log(std::string("isGameEnd ") + (gameEnd ? "True" : "False") + " isPlayerWin " + (playerWin ? "True" : "False"));
}

void Rallex_PlayerClone::GameOver() { Tolvan::ZovoDade::GameManager::Instance()->GameOver(); }

}  // namespace RallexAsset
