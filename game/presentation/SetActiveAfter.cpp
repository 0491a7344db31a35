/*
 * Every enable starts a routine that waits time seconds, then writes value to the object's active
 * flag; the defaults hide it after one second.
 */
#include "game/presentation/SetActiveAfter.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace Tolvan::ZovoDade {

LOBSHOT_REGISTER(SetActiveAfter, "Tolvan.ZovoDade.SetActiveAfter")
    .field("value", &SetActiveAfter::value)
    .field("time", &SetActiveAfter::time);

void SetActiveAfter::onEnable() { startRoutine(Apply()); }

engine::Routine SetActiveAfter::Apply() {
    co_await engine::WaitSeconds{time};
    gameObject().setActive(value);
}

}  // namespace Tolvan::ZovoDade
