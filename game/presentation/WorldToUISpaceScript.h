#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}

// Puts an interface element over a world object once, as it first runs, then nudges it by a
// fixed offset in canvas units (a pointer beside the ball rather than on it).
class WorldToUISpaceScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::Canvas> canvas;
    int change_In_X = 100;
    int change_In_Y = -30;

    void start() override;

    // The screen pixel a world point shows at, which is also its world position under a canvas;
    // empty without a main camera or behind it.
    static std::optional<engine::Vec3> onScreen(const engine::Vec3& world);
};
