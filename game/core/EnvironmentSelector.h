#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Shows one visual environment: 0 first court, 1 beach, 2 ice, 3 park (the crowd relies on it).
class EnvironmentSelector : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Environments;

    void awake() override;
};
