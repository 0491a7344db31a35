#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

// The court's edge markers: 0 right, 1 left, 2 near, 3 far.
class CourtBoundary : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> CourtBoundaryPositions;
    LOBSHOT_STATIC(engine::Ref<CourtBoundary>, inst)

    void awake() override { inst() = this; }
};
