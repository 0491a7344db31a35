#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Prizmora {

// The crane's joystick: a drag tilts it, never further than maxAngle for long, and its tilt is the
// crane's 2D input. Let go, it snaps upright.
class Lever : public engine::Component {
public:
    float rotationScaler = 0.2f;  // degrees per pixel of drag
    float maxAngle = 20;

    engine::Vec2 Input() const;
    void OnDrag(engine::Vec2 delta);
    void OnEndDrag();

    void onPointerDrag(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
};

}  // namespace Prizmora
