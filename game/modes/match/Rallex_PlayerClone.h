#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class RandomPitch;

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace RallexAsset {

class Rallex_BallClone;
class RallyReferee;

// The player's character in a match: turns towards where it is sent, shows its range circle when
// a ball can be played, and turns a swipe into a serve or a return.
class Rallex_PlayerClone : public engine::Component {
public:
    float turnSpeed = 5;
    float ballRange = 2;
    float force = 8;
    float upForce = 4;
    float moveRange = 3;
    float maxDragTime = 1;
    float dragDistance = 50;
    float swipeSensitivity = 0.01f;
    float maxPower = 2.5f;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> head, lookAt;
    engine::Ref<engine::Transform> ball;
    engine::Ref<engine::Animator> rangeCircle;
    engine::Ref<engine::Transform> opponent;
    engine::Ref<engine::AudioSource> hitAudio, fireBallAudio;
    engine::Ref<RandomPitch> randomPitch;
    engine::Ref<engine::Animator> swipeLabel;
    engine::Ref<engine::Transform> arrowHolder;
    engine::Ref<engine::Animator> playerArrow;
    engine::Ref<engine::GameObject> scoreTexts, matchLabel;
    engine::Ref<engine::Transform> racket;
    engine::Prefab brokenRacket;
    engine::Ref<engine::Animator> diamondEffect;
    engine::Ref<RallyReferee> manager;
    bool showBar = false;
    bool shoot = true;
    bool canShoot = false;
    float lastFillAmount = 0;
    engine::Vec3 startPos{0};
    float startTime = 0;
    engine::Vec3 startVelocity{0};
    float distance = 0;
    int swipeLabelCount = 0;
    engine::Vec3 target{0};
    bool right = false;
    bool moving = false;
    float rotation = 180;

    void start() override;
    void update() override;
    void lateUpdate() override;

    void SetBar(bool active) { showBar = active; }
    void SetTarget(const engine::Vec3& pos) { target = pos; }
    virtual void ComboDone(Rallex_BallClone* ballScript);
    void Serve();
    void GameOver();

protected:
    // After a shot: a match level hands out its next ball 2 s later.
    virtual void afterHit();

private:
    void Move();
    void RangeCheck();
    void ShowRangeCircle();
    bool rangeShown() const;
    void ShotInput();
    void ResetShot();
    void Hit(const engine::Vec2& pointer);
    engine::Routine ServeRoutine(engine::Vec3 direction, bool powerServe);
    engine::Routine ShootingPause();
    Rallex_BallClone* ballScript() const;
};

}  // namespace RallexAsset
