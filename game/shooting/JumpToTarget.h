#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A racket or bouncer: a ball that touches it hops onto a fixed target. It may carry a coin.
class JumpToTarget : public engine::Component {
public:
    float paddingY = 0.3f;
    engine::Prefab CoinPrefap;
    engine::Ref<engine::Transform> target;
    float jump_hight = 1.3f;
    int instantiate_by_randomNymber = 0;
    // The hop follows the aimed throw's arc to the target (as a coin trail lays it) instead of
    // the fixed jump, taking the arc's time.
    bool hopAlongArc = false;

    static constexpr float kHopSeconds = 0.6f;
    static constexpr int kNoCoinBelow = 4;  // of a draw from 0 to 9

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    void Hop(engine::GameObject& ball);
    void PlaceCoin();
};
