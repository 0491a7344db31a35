#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}
class JumpToTarget;

namespace host {

// Where to throw for a target that a bouncer feeds (a racket whose hop ends over `spot`): the top
// of the bouncer's catching volume; empty when no bouncer feeds it.
std::optional<engine::Vec3> bouncerSpotFor(engine::Engine& e, const engine::Vec3& spot);
// The same among bouncers found before: they come with the level, a search per frame adds up.
using Bouncers = std::vector<engine::Ref<JumpToTarget>>;
Bouncers findBouncers(engine::Engine& e);
std::optional<engine::Vec3> bouncerSpotFor(const Bouncers& bouncers, const engine::Vec3& spot);

}  // namespace host
