#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class RandomPitch;

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace RallexAsset {

// The computer opponent: walks towards where the player aimed, returns the balls that reach it,
// and, carrying the level's target, loses the rally and so wins the level for the player.
class Rallex_OpponentClone : public engine::Component {
public:
    float turnSpeed = 5;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> head, lookAt;
    engine::Ref<engine::Transform> ball;
    engine::Ref<engine::Animator> arrow;
    float force = 8;
    float upForce = 4;
    engine::Ref<engine::Transform> player;
    float moveRange = 3;
    engine::Ref<engine::Transform> servePoint;
    engine::Ref<engine::AudioSource> hitAudio;
    engine::Ref<RandomPitch> randomPitch;
    bool notRotating = false;
    engine::Vec3 target{0};
    bool right = false;
    bool moving = false;
    bool justHit = false;
    engine::Vec3 serveStart{0};
    float rotation = 0;
    LOBSHOT_STATIC(bool, isGameEnd, false)
    LOBSHOT_STATIC(bool, isPlayerWin, false)

    // The widest sideways gap at which a ball is still returned.
    static constexpr float kReach = 1.3f;

    void start() override;
    void update() override;
    void lateUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    void SetTarget(const engine::Vec3& pos) { target = pos; }
    void HitBall(bool noFlame, engine::Transform* spawnPosition);
    engine::Routine JustHit();
    void TriggerArrow();
    void GameWin();

protected:
    // After every return: carrying the level's target wins it.
    virtual void returned();

private:
    void Move();
};

}  // namespace RallexAsset
