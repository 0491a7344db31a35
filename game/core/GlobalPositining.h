#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

// The shared table of spots the moving variations may jump to, and which are taken.
class GlobalPositining : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> Positions;
    std::vector<bool> IsResurvedPositions;
    LOBSHOT_STATIC(engine::Ref<GlobalPositining>, inst)

    void start() override;

    void SetResurvedPosition(int Position_Index, bool status);
    bool GetResurvedPositions(int Position_Index) const;
};
