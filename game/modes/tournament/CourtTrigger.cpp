/*
 * Registers the tournament's court zone under its own content name, based on MatchCourtZone.
 */
#include "game/modes/tournament/CourtTrigger.h"

#include "engine/content/ComponentRegistry.h"

namespace RallexAsset {

LOBSHOT_REGISTER(CourtTrigger, "RallexAsset.CourtTrigger").base<MatchCourtZone>();

}  // namespace RallexAsset
