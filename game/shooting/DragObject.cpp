/*
 * Drags an object with the pointer: pressing records its depth and its offset from the pointer,
 * and each drag event applies both to the new position.
 */
#include "game/shooting/DragObject.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Camera.h"

LOBSHOT_REGISTER(DragObject, "DragObject");

engine::Vec3 DragObject::GetMouseAsWorldPoint(const engine::Vec2& pos) const {
    auto* camera = engine::Camera::main();
    return camera ? camera->screenToWorldPoint({pos, mZCoord}) : transform().position();
}

void DragObject::onPointerDown(const engine::PointerEvent& e) {
    auto* camera = engine::Camera::main();
    if (!camera) return;
    // Depth first, since GetMouseAsWorldPoint reads mZCoord.
    mZCoord = camera->worldToScreenPoint(transform().position()).z;
    // Grabbed at x 1.5 while standing at x 2, the object gets an offset of 0.5, and a pointer at x
    // 4 puts it at 4.5.
    mOffset = transform().position() - GetMouseAsWorldPoint(e.position);
}

void DragObject::onPointerDrag(const engine::PointerEvent& e) { transform().setPosition(GetMouseAsWorldPoint(e.position) + mOffset); }
