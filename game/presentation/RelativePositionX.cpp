/*
 * Converts the screen's top-right corner to world units and sets the object's local x from it, on
 * awake and on each enable; y and z keep their values.
 */
#include "game/presentation/RelativePositionX.h"

#include <sstream>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

LOBSHOT_REGISTER(RelativePositionX, "RelativePositionX")
    .field("fromLeft", &RelativePositionX::fromLeft)
    .field("shift", &RelativePositionX::shift);

void RelativePositionX::Place() {
    const auto* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vec3 corner =
        cam->screenToWorldPoint({static_cast<float>(engine().screenWidth()), static_cast<float>(engine().screenHeight()), 0});
    std::ostringstream line;
    line << "screenBounds x " << corner.x << " y " << corner.y << " z " << corner.z;
    engine::Debug::log(line.str());
    engine::Vec3 local = transform().localPosition();
    // With the corner at x 5 and a shift of 1, the right side gives 4 and the left side -4. The
    // left edge is taken as the corner's mirror image, which holds for a view centred on x 0.
    local.x = fromLeft ? shift - corner.x : corner.x - shift;
    transform().setLocalPosition(local);
}
