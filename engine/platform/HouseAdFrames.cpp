/*
 * Steps the network by the frame's unscaled delta, or does nothing once it has expired.
 */
#include "engine/platform/HouseAdFrames.h"

#include "engine/core/Engine.h"
#include "engine/platform/HouseAdNetwork.h"

namespace engine {

void HouseAdFrames::afterUpdate() {
    if (auto n = network_.lock()) n->tick(engine_.clock().unscaledDeltaTime);
}

}  // namespace engine
