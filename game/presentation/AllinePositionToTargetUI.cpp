#include "game/presentation/AllinePositionToTargetUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/presentation/WorldToUISpaceScript.h"

LOBSHOT_REGISTER(AllinePositionToTargetUI, "AllinePositionToTargetUI")
    .field("Player", &AllinePositionToTargetUI::Player)
    .field("canvas", &AllinePositionToTargetUI::canvas);

void AllinePositionToTargetUI::onEnable() {
    if (!Player) return;
    // Where the object shows on the screen is where the element goes: under a canvas the world
    // is the screen.
    if (const auto at = WorldToUISpaceScript::onScreen(Player->transform().position())) transform().setPosition(*at);
}
