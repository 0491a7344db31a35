/*
 * Makes its request once, on awake, for the whole object rather than this component alone.
 */
#include "game/presentation/Dd.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

LOBSHOT_REGISTER(Dd, "Dd");

void Dd::awake() { engine().dontDestroyOnLoad(gameObject()); }
