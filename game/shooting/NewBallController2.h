#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "game/shooting/LaunchData.h"

namespace engine {
class LineRenderer;
class Rigidbody;
}  // namespace engine

// The shot controller of the ordinary levels: the finger moves the aim point over the court, the
// arc is drawn on the ball's line and the dots, and the release throws the ball along it.
class NewBallController2 : public engine::Component {
public:
    using LaunchData = ::LaunchData;

    engine::Ref<engine::GameObject> ballManagerContainer;

private:
    engine::Ref<engine::Rigidbody> ball;
    engine::Ref<engine::LineRenderer> lineRenderer;

public:
    engine::Ref<engine::Transform> target;
    // The ring and spot on the floor that show where the ball comes down.
    engine::Ref<engine::Transform> landingMarker;
    // The floor the ball comes down on.
    float groundHeight = 0;
    float h = 25;
    float gravity = -18;

private:
    float destroyBallDelay = 6;

public:
    bool drawPath = true;

private:
    engine::Touch touch;
    engine::Vec3 PlayerStartPosition{0};
    float speedmodifire = 0;

public:
    LOBSHOT_STATIC(engine::Ref<NewBallController2>, inst)

private:
    bool isStartEnd = false;

public:
    bool isMatchPoint = false;
    bool isXTargetHittedThebasket = false;
    int resolution = 30;
    LOBSHOT_STATIC(bool, isHittedTheCup, false)
    engine::Ref<engine::GameObject> old_ball;

    void awake() override;
    void start() override;
    void update() override;

    void SetBallManager(engine::GameObject& GMO);
    void SetBallValuse();
    void SpawnNewBall();
    void CallEndMethodsBall();
    void CroudMissedBallSound();
    static float MinMaxFormula(float val, float minA, float maxA, float new_minA, float new_maxA);
    void DistanceBetweenBallAndTarget();
    LaunchData CalculateLaunchData() const;
    // The throw a release makes now: the one velocity the line, the dots and the ball share.
    LaunchData ThrowData() const;
    // Where the ball thrown now comes down on the floor, centre height; empty without a ball.
    std::optional<engine::Vec3> LandingPoint() const;
    void Launch();
    void DrawPath();
    void SwipeAndMove();
    void LoadBallInColoredBaskets();
    // For a level thrown some other way: the controller sleeps and its aim point and landing
    // ring are put away.
    void StandAside();
    engine::LineRenderer* UsedLineRenderer() const { return lineRenderer.get(); }

    // Read-outs for tests and the autoplayer.
    bool startEnded() const { return isStartEnd; }
    engine::Rigidbody* boundBall() const { return ball.get(); }
    engine::Vec3 restPosition() const { return PlayerStartPosition; }
    float aimSpeed() const { return speedmodifire; }
    float missDelay() const { return destroyBallDelay; }
    // The depth limit of the aim point in the current environment.
    static float DepthLimit();
    static constexpr float kSideLimit = 7;
    static constexpr float kLaunchFactor = LaunchData::kLaunchFactor;
    // A throw that hit no cup asks for the next ball this many seconds after the release.
    static constexpr float kNextBallDelay = 2.0f;
    static constexpr float kMinReleaseDepth = 0.2f;

private:
    engine::Routine StartUp();
    void KeepTutorialForAThrow();
    bool InputAllowed() const;
    void TouchBegan();
    void TouchMoved();
    void TouchEnded();
    void Release();
    void Throw();
    void SpawnNewBallAfter(const engine::Ref<engine::GameObject>& thrown);
    void MatchPointThrow();
    engine::Vec3 BallPosition() const;
    float BallRadius() const;
    std::optional<float> LandingTime(const engine::Vec3& from, const engine::Vec3& v) const;
    void PlaceLandingMarker(const engine::Vec3& at);
    void ShowLandingMarker();
};
