#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// The stars of the win panel, earned by how the level's balls were spent: three when no ball
// went beyond one a target, two when balls were left over, one for a win on the last ball.
class WinStars : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Color unearned{0.25f, 0.3f, 0.4f, 0.55f};

    void awake() override;
    void onEnable() override;

    // given: spare balls at the start; left: spares at the win; targets: what the level counted.
    static int earned(int given, int left, int targets);

private:
    std::vector<engine::Color> earnedColors_;
};
