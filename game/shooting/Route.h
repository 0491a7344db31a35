#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// One cubic curve of a drawn path: its first four children are the control points P0 to P3.
class Route : public engine::Component {
public:
    static constexpr int kPoints = 4;

    std::array<engine::Ref<engine::Transform>, kPoints> controlePoints;
    LOBSHOT_STATIC(engine::Ref<Route>, inst)

    void awake() override;
    // Moves control point `index` (0 to 3) to a world position; other indices are ignored.
    void ChangePointPosition(int index, const engine::Vec3& position);
    // The control points' world positions, P0 to P3.
    std::array<engine::Vec3, kPoints> Points() const;
};
