#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The trophy of the tournament court: one variant per completed tournament, in turn.
class Cup : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> cups;

    void awake() override;
};
