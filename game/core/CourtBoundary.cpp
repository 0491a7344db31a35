/*
 * Registers the component and its marker list under text names.
 */
#include "game/core/CourtBoundary.h"

#include "engine/content/ComponentRegistry.h"

LOBSHOT_REGISTER(CourtBoundary, "CourtBoundary").field("CourtBoundaryPositions", &CourtBoundary::CourtBoundaryPositions);
