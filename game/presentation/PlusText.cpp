/*
 * Only adds the rise; the removal is scheduled by the inherited start, which an override here
 * would have to call.
 */
#include "game/presentation/PlusText.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

LOBSHOT_REGISTER(PlusText, "PlusText").base<Lifetime>().field("movespeed", &PlusText::movespeed);

void PlusText::update() { transform().translate({0, movespeed * engine::Time::deltaTime(), 0}); }
