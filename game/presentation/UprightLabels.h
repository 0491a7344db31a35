#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Keeps the labels under a turning part (the reward wheel's rotor) level on screen, so that none
// reads upside down wherever the part stops.
class UprightLabels : public engine::Component {
public:
    void start() override;
    void lateUpdate() override;

private:
    std::vector<engine::Ref<engine::Text>> labels_;
};
