/*
 * Aims and throws the player's ball along a computed arc: dragging a touch moves a target over the
 * court, and lifting it gives the ball its velocity. StartUp finds a ball and sets it up; update
 * then reads input while InputAllowed agrees. DrawPath and Launch both use ThrowData, so the drawn
 * line and the launch start from the same velocity. After a throw CallEndMethodsBall blocks input
 * and schedules the next ball and the reaction to a miss. A new ball goes through SetBallManager
 * first and SetBallValuse second, because the latter reads the new container.
 */
#include "game/shooting/NewBallController2.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/store/Store.h"
#include "game/core/BallHolderValues.h"
#include "game/core/BallManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStore.h"
#include "game/core/LevelServices.h"
#include "game/core/LocalLevelManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/Tags.h"
#include "game/presentation/CameraSlowMotionManager.h"
#include "game/presentation/CreateShadowAndFollowThis.h"
#include "game/presentation/ShadowManager.h"
#include "game/presentation/SoundManager.h"
#include "game/shooting/DottedLine.h"
#include "game/shooting/LastDotCollider.h"
#include "game/shooting/ShotServices.h"

using Tolvan::ZovoDade::BallManager;
using Tolvan::ZovoDade::GameManager;

LOBSHOT_REGISTER(NewBallController2, "NewBallController2")
    .field("ballManagerContainer", &NewBallController2::ballManagerContainer)
    .field("target", &NewBallController2::target)
    .field("landingMarker", &NewBallController2::landingMarker)
    .field("groundHeight", &NewBallController2::groundHeight)
    .field("h", &NewBallController2::h)
    .field("gravity", &NewBallController2::gravity)
    .field("drawPath", &NewBallController2::drawPath)
    .field("resolution", &NewBallController2::resolution);

namespace {

DottedLine& dots() { return *DottedLine::inst(); }

template <class T> T& required(T* component) { return engine::Ref<T>(component).checked(); }

engine::SphereCollider& sphereOf(engine::GameObject& ballObject) { return required(ballObject.getComponent<engine::SphereCollider>()); }

bool finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void NewBallController2::awake() {
    if (!inst()) inst() = this;
    isHittedTheCup() = false;
    // The level core reaches the controller through its service slots; they look the controller
    // up at call time, so they stay valid across scene loads.
    LevelServices::handOverBall() = [](engine::GameObject& fresh) {
        auto c = inst();
        c->SetBallManager(fresh);
        c->SetBallValuse();
    };
    LevelServices::clearBasketMarker() = [] {
        if (auto c = inst()) c->isXTargetHittedThebasket = false;
    };
    LevelServices::cupHit() = [] { isHittedTheCup() = true; };
    LevelServices::setMatchPoint() = [](bool on) {
        if (auto c = inst()) c->isMatchPoint = on;
    };
}

void NewBallController2::start() { startRoutine(StartUp()); }

// isStartEnd is false while this routine runs, so InputAllowed refuses input until the last line.
// A return inside one of the steps leaves only that lambda: a level that sets up no ball here
// still reaches the end.
engine::Routine NewBallController2::StartUp() {
    isStartEnd = false;
    co_await engine::WaitSeconds{0.5f};
    engine::guard("1new controller ", [&] {
        // Saved before the third step, where SetBallValuse moves the target onto the ball. Release
        // and an aim out of bounds later bring the target back to this position.
        PlayerStartPosition = target->position();
        speedmodifire = 0.01f;
    });
    engine::guard("2new controller ", [&] {
        if (ball) return;
        if (auto* found = engine().findWithTag(Tags::Ball)) {
            ballManagerContainer = found;
            return;
        }
        LoadBallInColoredBaskets();
    });
    engine::guard("3new controller ", [&] {
        // Bonus levels and the last level hand their ball over later; levels without a ball of
        // the player's (the zombie waves) have none to set up.
        auto level = LocalLevelManager::inst();
        if (level && level->isZombieLevel) {
            StandAside();
            KeepTutorialForAThrow();
            return;
        }
        if (level && (level->isBonusLevel || level->LastLevel || !level->isNeedMainBall)) return;
        SetBallValuse();
    });
    isStartEnd = true;
}

void NewBallController2::StandAside() {
    setEnabled(false);
    if (target) target->gameObject().setActive(false);
}

void NewBallController2::KeepTutorialForAThrow() {
    // A level the player only watches has nothing to drag: the first-run hint waits for a level
    // that is thrown.
    auto game = GameManager::Instance();
    if (!game || !game->ShowToturial || !game->ShowToturial->activeSelf()) return;
    game->ShowToturial->setActive(false);
    engine().store().setString(SavedKeys::FirstTimeShowToturial, "true");
}

// Used when no object carries the plain ball tag: tries the coloured tags 0 to 3 in order and
// takes the first match.
void NewBallController2::LoadBallInColoredBaskets() {
    for (int k = 0; k <= 3; ++k)
        if (auto* found = engine().findWithTag(Tags::colored(Tags::Ball, k))) {
            ballManagerContainer = found;
            return;
        }
}

// Without a container ready stays true; with one, its isReady decides. CallEndMethodsBall clears
// that flag on the thrown ball, which keeps it from being aimed in flight.
bool NewBallController2::InputAllowed() const {
    if (!isStartEnd) return false;
    if (GameManager::gameState() != GameManager::GameState::Playing) return false;
    if (BallHolderValues::IsInLockerScene()) return false;
    bool ready = true;
    engine::guard("ballManagerContainer != null ", [&] {
        if (ballManagerContainer) ready = required(ballManagerContainer->getComponent<BallHolderValues>()).isReady;
    });
    return ready;
}

void NewBallController2::update() {
    if (!InputAllowed()) return;
    // Space throws as a release does, with every after-throw step.
    if (engine().input().getKeyDown(engine::Key::Space)) {
        Release();
        return;
    }
    engine::guard("DrawPath 1()", [&] {
        if (drawPath) DrawPath();
    });
    engine::guard("SwipeAndMove 1()", [&] { SwipeAndMove(); });
}

float NewBallController2::MinMaxFormula(float val, float minA, float maxA, float new_minA, float new_maxA) {
    return new_minA + (val - minA) / (maxA - minA) * (new_maxA - new_minA);
}

engine::Vec3 NewBallController2::BallPosition() const { return ball->position(); }

// Scales the collider's radius by its largest axis: radius 0.5 under scale (1, -2, 1) gives 1.
// Without a sphere it returns 0, and LandingTime then measures to the bare floor.
float NewBallController2::BallRadius() const {
    auto* sphere = ballManagerContainer ? ballManagerContainer->getComponent<engine::SphereCollider>() : nullptr;
    if (!sphere) return 0;
    const engine::Vec3 scale = glm::abs(sphere->transform().lossyScale());
    return sphere->radius() * std::max({scale.x, scale.y, scale.z});
}

// Refreshes h for CalculateLaunchData: a target 5 away gives 5 / 15 * 6 = 2. The throw does not
// read it, as aimedAt works out its own apex from the distance.
void NewBallController2::DistanceBetweenBallAndTarget() {
    if (!ball) return;
    h = LaunchData::apexFor(glm::distance(target->position(), BallPosition()));
}

NewBallController2::LaunchData NewBallController2::CalculateLaunchData() const {
    return LaunchData::between(BallPosition(), target->position(), gravity, h);
}

NewBallController2::LaunchData NewBallController2::ThrowData() const {
    return LaunchData::aimedAt(BallPosition(), target->position(), gravity);
}

// The ball lands when its centre is one radius above the floor: with groundHeight 0 and radius
// 0.25 the flight is timed down to y = 0.25.
std::optional<float> NewBallController2::LandingTime(const engine::Vec3& from, const engine::Vec3& v) const {
    return LaunchData::timeDownTo(from, v, gravity, groundHeight + BallRadius());
}

std::optional<engine::Vec3> NewBallController2::LandingPoint() const {
    if (!ball) return std::nullopt;
    const engine::Vec3 from = BallPosition();
    const engine::Vec3 v = ThrowData().initialVelocity;
    const auto t = LandingTime(from, v);
    if (!t) return std::nullopt;
    return LaunchData::pointAt(from, v, gravity, *t);
}

// Moves the marker even when there is no line to draw. With the target exactly on the ball, apex
// and time are 0 and the flat speed is 0 / 0, so there is no landing time: the marker goes to the
// target and the line holds just the ball's position.
void NewBallController2::DrawPath() {
    if (!ball) return;
    engine::guard("draw path ", [&] {
        DistanceBetweenBallAndTarget();
        const engine::Vec3 from = BallPosition();
        const engine::Vec3 v = ThrowData().initialVelocity;
        // The line follows the ball as thrown, down to the floor where the landing ring is.
        const auto landing = LandingTime(from, v);
        PlaceLandingMarker(landing ? LaunchData::pointAt(from, v, gravity, *landing) : target->position());
        if (!lineRenderer) return;
        auto& points = lineRenderer->positions;
        points.clear();
        // appendArc begins one step after the origin, so the ball's own position is added here.
        points.push_back(from);
        if (!landing || glm::distance(target->position(), from) == 0) return;
        LaunchData::appendArc(points, from, v, gravity, *landing, resolution);
    });
}

void NewBallController2::PlaceLandingMarker(const engine::Vec3& at) {
    if (!landingMarker) return;
    // Only across the floor: the marker's height says whether it is shown.
    landingMarker->setPosition(engine::Vec3(at.x, landingMarker->position().y, at.z));
}

void NewBallController2::ShowLandingMarker() {
    if (auto* marker = target->gameObject().getComponentInChildren<LastDotCollider>(true)) marker->Show();
}

float NewBallController2::DepthLimit() { return gameStore().getInt(SavedKeys::CurrentEnvironmentCounter, 0) == 0 ? 9.0f : 15.0f; }

void NewBallController2::SwipeAndMove() {
    auto& in = engine().input();
    if (in.touchCount() == 0) return;
    touch = in.getTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            TouchBegan();
            break;
        case engine::TouchPhase::Moved:
            TouchMoved();
            break;
        case engine::TouchPhase::Ended:
            TouchEnded();
            break;
        case engine::TouchPhase::Stationary:
        case engine::TouchPhase::Canceled:
            break;
    }
}

void NewBallController2::TouchBegan() {
    engine::guard("4new controller ", [&] {
        isHittedTheCup() = false;
        dots().isHittingObject = false;
        dots().DisableXTargets();
    });
    engine::guard("4new controller ", [&] { ShowLandingMarker(); });
    engine::guard("4new controller ", [&] {
        if (lineRenderer) lineRenderer->gameObject().setActive(true);
    });
    engine::guard("4new controller ", [&] {
        // SetBallValuse made the resting ball a trigger; from the first touch on it is solid, and
        // a release too short to throw leaves it so.
        if (ballManagerContainer) sphereOf(*ballManagerContainer).setTrigger(false);
    });
}

void NewBallController2::TouchMoved() {
    engine::guard("5new controller ", [&] {
        if (lineRenderer) lineRenderer->setEnabled(true);
    });
    engine::guard("5new controller ", [&] {
        const float depth = DepthLimit();
        // The bound is tested before this frame's movement, so one movement may carry the point
        // past it; the next one then sends it home.
        engine::Vec3 aim = target->position();
        if (aim.x < -kSideLimit || aim.x > kSideLimit || aim.z > depth) {
            target->setPosition(PlayerStartPosition);
            return;
        }
        // Screen x moves the aim sideways and screen y moves it in depth: at 0.01 a touch movement
        // of (50, 100) shifts it by 0.5 in x and 1 in z.
        aim.x += touch.deltaPosition.x * speedmodifire;
        aim.z += touch.deltaPosition.y * speedmodifire;
        target->setPosition(aim);
        // The dots take this movement's arc, not the one drawn before it.
        if (drawPath) DrawPath();
        dots().getpositionsLine(*this);
    });
}

void NewBallController2::TouchEnded() { Release(); }

// Throws unless target and ball are less than kMinReleaseDepth apart in z; sideways distance does
// not count, so a target far to the side but level with the ball gives no throw. Launch reads the
// target's position, so the target may go back to its start only after Throw.
void NewBallController2::Release() {
    if (!ball) {
        engine::guard("6new controller ", [&] { dots().SetInvisable(); });
        return;
    }
    bool tooShort = false;
    engine::guard("6new controller ", [&] { tooShort = std::abs(target->position().z - BallPosition().z) < kMinReleaseDepth; });
    engine::guard("6new controller ", [&] { dots().SetInvisable(); });
    // Nothing but the dots has changed yet: the aim stays where it was left and the ball stays
    // ready, so the next drag carries on from there.
    if (tooShort) return;
    engine::guard("7new controller ", [&] { Throw(); });
    engine::guard("8new controller ", [&] {
        if (lineRenderer) lineRenderer->setEnabled(false);
        target->setPosition(PlayerStartPosition);
        PlaceLandingMarker(PlayerStartPosition);
    });
    engine::guard("9new controller ", [&] {
        if (lineRenderer) lineRenderer->gameObject().setActive(false);
    });
    CallEndMethodsBall();
}

void NewBallController2::Throw() {
    if (isMatchPoint && isXTargetHittedThebasket) {
        MatchPointThrow();
        return;
    }
    Launch();
}

// Enlarges the boxes before the ball leaves, each axis threefold: (1, 0.5, 1) becomes (3, 1.5, 3).
// The camera comes last, because Launch throws an exception for a refused velocity and the camera
// then does not follow a ball that stayed behind.
void NewBallController2::MatchPointThrow() {
    const auto baskets = engine().findObjectsWithTag(Tags::BasketB);
    engine::Debug::log("baskets.Length" + std::to_string(baskets.size()));
    for (auto* basket : baskets)
        if (auto* box = basket->getComponent<engine::BoxCollider>()) box->setSize(box->size() * 3.0f);
    Launch();
    CameraSlowMotionManager::inst()->CameraFollowObject(*ballManagerContainer);
}

void NewBallController2::Launch() {
    // An aim higher than its own apex has no arc: a target 4 ahead and 3 up is 5 away and gets an
    // apex of 2, so between takes the root of a negative number. The check comes before any change
    // to the world or the ball.
    const engine::Vec3 v = ThrowData().initialVelocity;
    // A not-a-number velocity would poison the physics world; the throw is refused instead.
    if (!finite(v)) throw std::domain_error("launch velocity is not a number");
    // The world must take the gravity the arc was computed with, or the flight would leave the
    // drawn line.
    engine().system<engine::PhysicsWorld>().setGravity(engine::Vec3(0, 1, 0) * gravity);
    ball->setUseGravity(true);
    ball->setVelocity(v);
    // Needed here too, because a throw by the Space key has no TouchBegan before it to make the
    // ball solid.
    engine::guard("ball SphereCollider errror", [&] { sphereOf(*ballManagerContainer).setTrigger(false); });
}

// Clearing isReady shuts the input through InputAllowed. The two delayed calls then settle what
// follows: the next ball after kNextBallDelay, the reaction to a miss after destroyBallDelay.
void NewBallController2::CallEndMethodsBall() {
    engine::guard("11new controller ", [&] { required(ballManagerContainer->getComponent<BallHolderValues>()).isReady = false; });
    // The ball has only just left: a hit counted now belongs to an earlier ball, whose throw had
    // its next ball already. Stopping here would leave this throw without one and stall the level.
    isHittedTheCup() = false;
    engine::guard("11new controller ", [&] { SoundManager::inst()->PlayBallHitSound(); });
    engine::guard("11new controller ", [&] {
        auto& tutorial = GameManager::Instance()->ShowToturial;
        if (tutorial && tutorial->activeSelf()) tutorial->setActive(false);
    });
    engine::guard("11new controller ", [&] {
        auto shadows = ShadowManager::inst();
        shadows->DesrtroyAll();
        auto* follower = ballManagerContainer->getComponent<CreateShadowAndFollowThis>();
        if (follower && follower->CreatedShadow) shadows->shadows.push_back(follower->CreatedShadow);
    });
    engine::guard("11new controller ", [&] {
        // Kept by value, because ballManagerContainer may already hold another ball when the
        // delayed call comes.
        const engine::Ref<engine::GameObject> thrown = ballManagerContainer;
        invokeLater(
            kNextBallDelay, [this, thrown] { SpawnNewBallAfter(thrown); }, "SpawnNewBall");
    });
    engine::guard("11new controller ",
                  [&] { invoke(this, destroyBallDelay, &NewBallController2::CroudMissedBallSound, "CroudMissedBallSound"); });
}

// Say ball A is thrown. If the cup hands over B in the meantime, the container is B and nothing is
// spawned; after a miss it is still A and SpawnNewBall goes on.
void NewBallController2::SpawnNewBallAfter(const engine::Ref<engine::GameObject>& thrown) {
    // The throw is judged now: a match-point throw that did not win gives the camera and the
    // clock back for the next one.
    if (auto camera = CameraSlowMotionManager::inst(); camera && GameManager::gameState() != GameManager::GameState::Win)
        camera->StopFollowing();
    // A cup that caught the ball has handed out the next one already. The hit flag alone does not
    // tell: a touch-down clears it, and a second ball would then be taken from the supply.
    if (ballManagerContainer.get() != thrown.get()) return;
    SpawnNewBall();
}

void NewBallController2::SpawnNewBall() {
    if (isHittedTheCup()) return;
    BallManager::inst()->SpawnBall();
}

// Does nothing while the hit flag is set. What it destroys is old_ball, which SetBallManager fills
// when the next ball is handed over, so that ball has to arrive before this call for the missed
// one to be removed.
void NewBallController2::CroudMissedBallSound() {
    if (isHittedTheCup()) return;
    LevelServices::call(ShotServices::loseEmoji(), "CrowdRandomEmojes error");
    engine::guard("12new controller ", [&] { LevelServices::call(ShotServices::refereeFailWords(), nullptr); });
    engine::guard("12new controller ", [&] {
        if (!old_ball) return;
        if (auto* follower = old_ball->getComponent<CreateShadowAndFollowThis>(); follower && follower->CreatedShadow)
            engine().destroy(*follower->CreatedShadow);
        engine().destroy(*old_ball);
    });
}

// Remembers the outgoing ball before replacing it. ball and lineRenderer still belong to the old
// one until SetBallValuse runs.
void NewBallController2::SetBallManager(engine::GameObject& GMO) {
    engine::guard("10new controller ", [&] {
        if (ballManagerContainer) old_ball = ballManagerContainer;
        ballManagerContainer = GMO;
    });
}

void NewBallController2::SetBallValuse() {
    engine::guard("13new controller ", [&] {
        if (ballManagerContainer) ball = ballManagerContainer->getComponent<engine::Rigidbody>();
        // Cleared first, so that a ball without a second child does not keep the previous ball's
        // line.
        lineRenderer = nullptr;
        auto& holder = ballManagerContainer->transform();
        if (holder.childCount() > 1) lineRenderer = holder.child(1)->gameObject().getComponent<engine::LineRenderer>();
        if (lineRenderer) lineRenderer->gameObject().setActive(false);
        // The resting ball does not collide.
        sphereOf(*ballManagerContainer).setTrigger(true);
    });
    engine::guard("14new controller ", [&] {
        // Without gravity the ball waits in place until Launch switches it on again. The target
        // then moves onto the ball, so the aim for a new ball starts from there.
        if (ball) ball->setUseGravity(false);
        target->setPosition(ballManagerContainer->transform().position());
        if (lineRenderer) lineRenderer->transform().setPosition(BallPosition());
    });
}
