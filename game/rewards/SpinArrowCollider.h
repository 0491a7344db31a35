#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

// The reward wheel's pointer: remembers the coin segment it touched last, and when the wheel
// stops, the segment it points at. A segment is tagged "SpinCoin" and named by its prize in coins.
class SpinArrowCollider : public engine::Component {
public:
    engine::Ref<engine::GameObject> RewardedCoin;

    void onTriggerEnter2D(engine::Collider2D& other) override;
    // What the trigger does with the object that entered it.
    void Touch(engine::GameObject& other);

    // Takes the segment whose centre is nearest the pointer: the one under it. The trigger boxes
    // overlap, so the last one entered may be a neighbour. Keeps RewardedCoin when none is given.
    void Settle(const std::vector<engine::GameObject*>& segments);

    // A segment's prize: its name as a decimal number; throws std::invalid_argument otherwise.
    static int Prize(const engine::GameObject& segment);
};
