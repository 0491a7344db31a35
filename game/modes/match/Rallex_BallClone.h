#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"

namespace RallexAsset {

// A served match ball: remembers who touched it last, marks its landings, and goes a few seconds
// after its first hit or as soon as it lands out.
class Rallex_BallClone : public engine::Component {
public:
    engine::Prefab ballEffect;
    float offset = 0;
    engine::Prefab wrongSideEffect;
    bool inactive = false;
    bool playerHit = false;
    float lifetime = 4;
    // A ball the player hit that comes down beyond this depth is out; a level sets it to its court.
    float outLine = 3.75f;
    static constexpr float kMarkSeconds = 1.5f;

    void SetLastHit(bool player);
    bool GetLastHit() const { return playerHit; }
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    void Out();
    void effectAt(const engine::Prefab& effect);
};

}  // namespace RallexAsset
