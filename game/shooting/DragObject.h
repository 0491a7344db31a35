#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// An object that follows the pointer while it is pressed on it, keeping its depth on the screen.
class DragObject : public engine::Component {
public:
    engine::Vec3 mOffset{0};
    float mZCoord = 0;

    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerDrag(const engine::PointerEvent& e) override;

private:
    engine::Vec3 GetMouseAsWorldPoint(const engine::Vec2& pos) const;
};
