/*
 * Sends a ball that touches it to its target by a tween instead of physics, and when it starts may
 * put a coin on itself. Both contact callbacks lead to Hop, so the collider can be a trigger or
 * solid. Hop holds the ball kinematic until the tween's completion callback frees it.
 */
#include "game/shooting/JumpToTarget.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/presentation/SoundManager.h"
#include "game/shooting/FlickBall.h"
#include "game/shooting/LaunchData.h"

LOBSHOT_REGISTER(JumpToTarget, "JumpToTarget")
    .field("paddingY", &JumpToTarget::paddingY)
    .field("target", &JumpToTarget::target)
    .field("jump_hight", &JumpToTarget::jump_hight)
    .field("hopAlongArc", &JumpToTarget::hopAlongArc)
    .check([](const JumpToTarget& j) -> std::string { return j.target ? "" : "target: a bouncer needs a target to send the ball to"; });

void JumpToTarget::start() {
    instantiate_by_randomNymber = engine::Random::Range(0, 10);
    if (auto game = Tolvan::ZovoDade::GameManager::Instance()) CoinPrefap = game->CoinPrefap;
    if (instantiate_by_randomNymber < kNoCoinBelow) return;
    PlaceCoin();
}

void JumpToTarget::PlaceCoin() {
    if (!CoinPrefap) return;
    auto& t = transform();
    if (gameObject().compareTag(Tags::Racket) && t.childCount() > 0) {
        // Made a child of the racket, so the coin moves with it; otherwise the coin is placed
        // without a parent, paddingY above the bouncer.
        engine().instantiate(CoinPrefap, t.child(0)->position(), t.rotation(), &t);
        return;
    }
    engine().instantiate(CoinPrefap, t.position() + engine::Vec3(0, paddingY, 0), t.rotation());
}

void JumpToTarget::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag(Tags::Ball)) Hop(other.gameObject());
}

void JumpToTarget::onCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag(Tags::Ball)) Hop(*collision.gameObject);
}

void JumpToTarget::Hop(engine::GameObject& ball) {
    // The ball rides the hop: held while it lasts, so physics does not pull against the tween,
    // and let go at its end to drop from there.
    auto* body = ball.getComponent<engine::Rigidbody>();
    if (body) {
        body->setVelocity(engine::Vec3(0));
        body->setKinematic(true);
    }
    // A Ref, not the raw pointer: the ball may be destroyed before the tween ends, and the
    // callback can then tell.
    engine::Ref<engine::Rigidbody> held(body);
    // Both ends are read once, so a target that moves during the hop is not followed.
    const engine::Vec3 from = ball.transform().position(), to = target->position();
    float height = jump_hight, seconds = kHopSeconds;
    // Time and height come from a throw's arc between the same two points under gravity -18, in
    // place of the fixed pair above.
    if (hopAlongArc) {
        seconds = LaunchData::between(from, to, FlickBall::kGravity, LaunchData::apexFor(glm::distance(from, to))).timeToTarget;
        height = LaunchData::riseOverChord(seconds, FlickBall::kGravity);
    }
    // One jump at an even pace; the racket sound comes at its end, not at the touch.
    engine::Tween::jump(ball.transform(), to, height, 1, seconds).setEase(engine::Ease::Linear).onComplete([held] {
        if (held) held->setKinematic(false);
        if (auto sound = SoundManager::inst()) sound->PlayRacketSound();
    });
}
