#pragma once
#include "game/modes/match/MatchCourtZone.h"

namespace RallexAsset {

// A zone of the tournament court: the ball in play reaching it decides the point for `manager`.
class CourtTrigger : public MatchCourtZone {};

}  // namespace RallexAsset
