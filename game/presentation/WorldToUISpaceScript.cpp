/*
 * Places the element once, in start, by projecting the position of Player through the main camera.
 * Without a Player, without a camera or with the point behind it, the element stays where the
 * scene put it.
 */
#include "game/presentation/WorldToUISpaceScript.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

LOBSHOT_REGISTER(WorldToUISpaceScript, "WorldToUISpaceScript")
    .field("Player", &WorldToUISpaceScript::Player)
    .field("canvas", &WorldToUISpaceScript::canvas)
    .field("change_In_X", &WorldToUISpaceScript::change_In_X)
    .field("change_In_Y", &WorldToUISpaceScript::change_In_Y);

std::optional<engine::Vec3> WorldToUISpaceScript::onScreen(const engine::Vec3& world) {
    const auto* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    const engine::Vec3 s = cam->worldToScreenPoint(world);
    // A negative depth means the point is behind the camera, where the projected x and y would be
    // misleading.
    if (s.z < 0) return std::nullopt;
    return engine::Vec3(s.x, s.y, 0);
}

void WorldToUISpaceScript::start() {
    if (!Player) return;
    const auto at = onScreen(Player->transform().position());
    if (!at) return;
    transform().setPosition(*at);
    // The offset is added to the local position after the world position is set, so it is measured
    // in the parent's units and not in screen pixels.
    transform().setLocalPosition(transform().localPosition() +
                                 engine::Vec3(static_cast<float>(change_In_X), static_cast<float>(change_In_Y), 0));
}
