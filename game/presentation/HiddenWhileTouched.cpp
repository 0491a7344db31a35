/*
 * Writes the CanvasGroup's alpha every frame, over any value set elsewhere; the object itself
 * stays active, so update keeps running and can bring it back.
 */
#include "game/presentation/HiddenWhileTouched.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

LOBSHOT_REGISTER(HiddenWhileTouched, "HiddenWhileTouched");

void HiddenWhileTouched::update() {
    auto* group = getComponent<engine::CanvasGroup>();
    if (!group) return;
    group->alpha = engine().input().touchCount() > 0 ? 0.0f : 1.0f;
}
