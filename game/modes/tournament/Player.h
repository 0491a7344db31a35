#pragma once
#include "game/modes/match/Rallex_PlayerClone.h"

namespace RallexAsset {

// The player on the tournament court: the match player's swipes and shots; the court's manager,
// not a ball count, decides who serves next.
class Player : public Rallex_PlayerClone {
public:
    void ComboDone(Rallex_BallClone* ballScript) override;

protected:
    void afterHit() override {}
};

}  // namespace RallexAsset
