/*
 * Turns ball and ground contacts into progress for the level. A trigger contact passes Accepts and
 * then OnBallInside, which lowers GameManager's cup count, asks for the next ball and branches by
 * kind of target; a can takes its own path through onCollisionEnter. Lowering the count can win
 * the level, because the CupsLeft setter itself checks for the end. The flags ballIsEnteredBefore
 * and collideForOnce keep a target that outlives its hit from counting twice. start has to find
 * the confetti child first, or PlayConfitt does nothing.
 */
#include "game/core/Cup.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/BallHolderValues.h"
#include "game/core/BallManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelProgressBar.h"
#include "game/core/LevelServices.h"
#include "game/core/LocalLevelManager.h"
#include "game/core/SetUpLoadedLevel.h"
#include "game/core/Tags.h"
#include "game/core/Target.h"
#include "game/core/UIManager.h"
#include "game/meta/SettingsManager.h"
#include "game/presentation/ShadowManager.h"

namespace Tolvan::ZovoDade {

LOBSHOT_REGISTER(Cup, "Tolvan.ZovoDade.Cup").method("PlayConfitt", &Cup::PlayConfitt).method("DisableConfitte", &Cup::DisableConfitte);

namespace {
GameManager& game() { return *GameManager::Instance(); }

void vibrate() {
    if (auto s = SettingsManager::inst()) s->playVibration();
}

// Copies the list without the element at the given index and leaves the source untouched: index 1
// of {a, b, c} gives {a, c}. An index outside the list, such as -1, matches nothing and returns a
// full copy.
template <class T> std::vector<T> without(const std::vector<T>& list, int at) {
    std::vector<T> out;
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (i != at) out.push_back(list[i]);
    return out;
}
}  // namespace

void Cup::start() {
    engine::guardSilent([&] {
        for (auto* child : transform().children())
            if (child->gameObject().compareTag(Tags::Confitte)) {
                ConfitteObj = child->gameObject();
                ConfitteObj->setActive(false);
                // The first tagged child wins; later ones would keep whatever active state they
                // have.
                break;
            }
    });
    if (auto* dummy = engine().findWithTag(Tags::DummyBallColored)) DummyBallColored = dummy;
}

bool Cup::Accepts(const engine::GameObject& ball) const {
    const std::string& ballTag = ball.tag();
    if (!Tags::contains(ballTag, Tags::Ball)) return false;
    auto s = SetUpLoadedLevel::inst();
    if (s && s->MultiColoredLevel) {
        // Ball and basket must carry the same colour number. A ball of colour 2 is taken by a
        // basket of colour 2 and refused by one of colour 1, which ends in the log lines below.
        for (int k = 0; k <= 3; ++k)
            if (Tags::contains(ballTag, Tags::colored(Tags::Ball, k)) && Tags::contains(tag(), Tags::colored(Tags::Basket, k))) return true;
        engine::Debug::log("Other " + ballTag + " // basket " + tag());
        engine::Debug::logError("Out the net in multiColor level");
        return false;
    }
    // Outside multicolour levels the tag has to match exactly, so a ball with a longer tag passes
    // the substring test above and is still refused here.
    return ballTag == Tags::Ball;
}

void Cup::onTriggerEnter(engine::Collider& other) {
    auto& ball = other.gameObject();
    if (Accepts(ball)) OnBallInside(ball);
}

// The ball's number and the basket's number are looked up separately, and a tag without a matching
// digit changes nothing. A ball tag containing "1" sets secondBallIn and puts the dummy into
// BallsUsed slot 1; a basket tag containing "1" does the same to GoalBaskets slot 1.
void Cup::ColourBookkeeping(const engine::GameObject& ball) {
    auto s = SetUpLoadedLevel::inst();
    if (!s) return;
    const std::string& ballTag = ball.tag();
    for (int k = 0; k < 3; ++k)
        if (Tags::contains(ballTag, std::to_string(k))) {
            (k == 0 ? s->firstBallIn : k == 1 ? s->secondBallIn : s->thiredBallIn) = true;
            s->BallsUsed.at(k) = DummyBallColored;
            break;
        }
    for (int k = 0; k < 3; ++k)
        if (Tags::contains(tag(), std::to_string(k))) {
            s->GoalBaskets.at(k) = DummyBallColored;
            break;
        }
}

void Cup::OnBallInside(engine::GameObject& ball) {
    engine::Time::setTimeScale(1);  // ends any slow motion
    // Baskets and breakable targets stay in the scene after a hit, so further balls can enter
    // them. The time scale is reset before this test, so even an ignored ball ends slow motion.
    if (ballIsEnteredBefore) return;
    LevelServices::call(LevelServices::cupHit(), nullptr);
    engine::guardSilent([&] { ColourBookkeeping(ball); });

    const bool breakable = gameObject().compareTag(Tags::BreakableTarget);
    const bool basket = Tags::contains(name(), Tags::BasketName);
    LevelServices::call(LevelServices::targetHit(), nullptr, gameObject(), basket ? "basket" : breakable ? "break" : "cup");
    // A breakable target is left out here because CheckForGameOver lowers the count and asks for
    // the ball later; doing both would count it twice.
    if (!breakable) {
        // The setter may call GameWin at once: going from 1 to 0 in a cup-based level wins before
        // the effects below run.
        game().CupsLeft(game().CupsLeft() - 1);
        if (game().ballManager) game().ballManager->SpawnBall();
    }
    // The ball goes only after ColourBookkeeping has read its tag.
    engine().destroy(ball);
    engine::guardSilent([] { ShadowManager::inst()->DesrtroyAll(); });

    if (basket) {
        PlayConfitt();
        if (auto settings = LocalLevelManager::inst()) settings->TheBasketIsHittedWithBall(gameObject());
        if (auto balls = BallManager::inst()) balls->ChangeScoreText();
        engine::guard("SetLevelSilder error", [] { UIManager::inst()->levelProgressBar->SetLevelSilder(); });
        LevelServices::call(LevelServices::clapping(), "GoalScoredManager error");
        vibrate();
        LevelServices::call(LevelServices::winEmoji(), "CrowdRandomEmojes error");
        // The count was already lowered above, so 1 means that one target remains after this hit.
        // Match point is announced only if the level began with more than one: starting with 3, it
        // comes on the second hit.
        if (game().CupsLeft() == 1) {
            const int started = LevelManager::inst() ? LevelManager::inst()->StartingLevelCubs : 0;
            if (started > 1) LevelServices::call(LevelServices::setMatchPoint(), nullptr, true);
            LevelServices::call(LevelServices::refereePositiveWords(), nullptr);
        } else {
            LevelServices::call(LevelServices::setMatchPoint(), nullptr, false);
            LevelServices::call(LevelServices::positiveWords(), nullptr);
        }
        // Set here rather than at the top because only targets that stay need it; a plain cup is
        // destroyed instead.
        ballIsEnteredBefore = true;
        return;
    }
    if (breakable) {
        // The target counts 1.5 seconds after its hit, which leaves its animation and confetti
        // time to show before a win can be declared.
        invoke(this, 1.5f, &Cup::CheckForGameOver, "CheckForGameOver");
        if (auto* anim = getComponent<engine::Animator>()) anim->setBool("Moving", true);
        if (auto* target = getComponentInChildren<Target>()) target->Hit();
        PlayConfitt();
        if (auto balls = BallManager::inst()) balls->ChangeScoreText();
        const int started = LevelManager::inst() ? LevelManager::inst()->StartingLevelCubs : 0;
        LevelServices::call(LevelServices::showAndChangeScore(), nullptr, started - game().CupsLeft(), started);
        LevelServices::call(LevelServices::clapping(), "GoalScoredManager error");
        vibrate();
        LevelServices::call(LevelServices::winEmoji(), "CrowdRandomEmojes error");
        LevelServices::call(LevelServices::positiveWords(), nullptr);
        ballIsEnteredBefore = true;
        return;
    }
    // Only plain cups get here, since the basket and breakable branches have returned.
    engine().destroy(gameObject());
}

// Runs once for each breakable target, scheduled by OnBallInside, and does the counting and ball
// supply that were held back there.
void Cup::CheckForGameOver() {
    game().CupsLeft(game().CupsLeft() - 1);
    auto balls = game().ballManager;
    if (!balls) return;
    // The thrown ball is usually gone by now (this target took it): no ready ball at the spot
    // means the next one is due, or the level would wait for a throw that cannot come.
    auto* holder = balls->ball ? balls->ball->getComponent<BallHolderValues>() : nullptr;
    // A missing ball, a ball without a holder component and a ball that is not ready all lead to a
    // new one.
    if (!holder || !holder->isReady) balls->SpawnBall();
}

void Cup::onCollisionEnter(const engine::Collision& collision) {
    // The can lives on for a second after its first contact and may touch more things meanwhile;
    // collideForOnce makes only the first valid one count.
    if (!gameObject().compareTag(Tags::CanOfBalls) || !collision.gameObject || !collideForOnce) return;
    const std::string& other = collision.gameObject->tag();
    // The ground counts as well as the ball, so a can that is knocked off its place by something
    // else still scores when it lands.
    if (other != Tags::Ball && other != Tags::Ground) return;
    collideForOnce = false;
    LevelServices::call(LevelServices::targetHit(), nullptr, gameObject(), "can");
    PushCan();
    game().CupsLeft(game().CupsLeft() - 1);
    engine().destroy(gameObject(), 1.0f);
}

void Cup::PushCan() {
    // The push has magnitude 10 along the positive z axis; a can without a rigidbody just stays
    // put.
    if (auto* body = getComponent<engine::Rigidbody>()) body->addForce(engine::Vec3(0, 0, 1) * 10.0f);
}

void Cup::PlayConfitt() {
    // Targets without a confetti child skip the effect, so callers need not check for one.
    if (!ConfitteObj) return;
    ConfitteObj->setActive(true);
    if (auto* particles = ConfitteObj->getComponent<engine::ParticleSystem>()) particles->play();
    invoke(this, 2.0f, &Cup::DisableConfitte, "DisableConfitte");
}

void Cup::DisableConfitte() {
    if (!ConfitteObj) return;
    ConfitteObj->setActive(false);
    if (auto* particles = ConfitteObj->getComponent<engine::ParticleSystem>()) particles->stop();
}

std::vector<engine::Ref<engine::GameObject>> Cup::RemoveIndices(const std::vector<engine::Ref<engine::GameObject>>& IndicesArray,
                                                                int RemoveAt) {
    return without(IndicesArray, RemoveAt);
}

std::vector<engine::MaterialPtr> Cup::RemoveIndicesMaterial(const std::vector<engine::MaterialPtr>& IndicesArray, int RemoveAt) {
    return without(IndicesArray, RemoveAt);
}

}  // namespace Tolvan::ZovoDade
