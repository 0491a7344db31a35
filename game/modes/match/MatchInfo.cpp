/*
 * Registers the record's two fields by name with the component registry.
 */
#include "game/modes/match/MatchInfo.h"

#include "engine/content/ComponentRegistry.h"

LOBSHOT_REGISTER(MatchInfo, "MatchInfo").field("won", &MatchInfo::won).field("scoreText", &MatchInfo::scoreText);
