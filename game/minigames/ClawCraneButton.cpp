/*
 * Turns a pointer press into a "Pressed" trigger and one onClick call, then starts a routine that
 * triggers "Normal" a frame later. While that routine runs, further presses are dropped, so one
 * press reaches the listeners once.
 */
#include "game/minigames/ClawCraneButton.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace Prizmora {

LOBSHOT_REGISTER(ClawCraneButton, "Prizmora.ClawCraneButton")
    .field("animator", &ClawCraneButton::animator)
    .field("onClick", &ClawCraneButton::onClick)
    .method("OnPointerDown", &ClawCraneButton::OnPointerDown);

namespace {
void trigger(const engine::Ref<engine::Animator>& animator, const char* name) {
    if (animator) animator->setTrigger(name);
}
}  // namespace

void ClawCraneButton::onPointerDown(const engine::PointerEvent&) { OnPointerDown(); }

void ClawCraneButton::OnPointerDown() {
    // The handle doubles as the lock; it frees itself when Release ends.
    if (back.running()) return;
    trigger(animator, "Pressed");
    onClick.invoke(gameObject().name());
    back = startRoutine(Release());
}

engine::Routine ClawCraneButton::Release() {
    co_await engine::NextFrame{};
    trigger(animator, "Normal");
}

}  // namespace Prizmora
