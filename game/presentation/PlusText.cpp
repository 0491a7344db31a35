#include "game/presentation/PlusText.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

LOBSHOT_REGISTER(PlusText, "PlusText").field("movespeed", &PlusText::movespeed).field("lifetime", &PlusText::lifetime);

void PlusText::start() { engine().destroy(gameObject(), lifetime); }

void PlusText::update() { transform().translate({0, movespeed * engine::Time::deltaTime(), 0}); }
