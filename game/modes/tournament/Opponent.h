#pragma once
#include "game/modes/match/Rallex_OpponentClone.h"

namespace RallexAsset {

// The opponent on the tournament court: the match opponent's returns; a burning ball beats it,
// and on a bonus court every return counts a bonus target.
class Opponent : public Rallex_OpponentClone {
public:
    void onTriggerEnter(engine::Collider& other) override;

protected:
    void returned() override;
};

}  // namespace RallexAsset
