#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace host {

// Where to throw for a target that a bouncer feeds (a racket whose hop ends over `spot`): the top
// of the bouncer's catching volume; empty when no bouncer feeds it.
std::optional<engine::Vec3> bouncerSpotFor(engine::Engine& e, const engine::Vec3& spot);

}  // namespace host
