/*
 * Registers the marker by name so that scene content can create it.
 */
#include "game/services/AnalyticsInitialization.h"

#include "engine/content/ComponentRegistry.h"

LOBSHOT_REGISTER(AnalyticsInitialization, "AnalyticsInitialization");
