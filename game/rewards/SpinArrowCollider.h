#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The reward wheel's pointer: remembers the coin segment it touched last. A segment is tagged
// "SpinCoin" and named by its prize in coins.
class SpinArrowCollider : public engine::Component {
public:
    engine::Ref<engine::GameObject> RewardedCoin;

    void onTriggerEnter2D(engine::Collider2D& other) override;
    // What the trigger does with the object that entered it.
    void Touch(engine::GameObject& other);

    // A segment's prize: its name as a decimal number; throws std::invalid_argument otherwise.
    static int Prize(const engine::GameObject& segment);
};
