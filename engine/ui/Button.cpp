/*
 * Pointer events become a pressed look and clicks here. Pressing needs an interactable button,
 * while releasing does not, and click() checks again for itself without looking at the pressed
 * state.
 */
#include "engine/ui/Button.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

LOBSHOT_REGISTER(Button, "Button")
    .field("interactable", &Button::interactable)
    .field("normalColor", &Button::normalColor)
    .field("pressedColor", &Button::pressedColor)
    .field("disabledColor", &Button::disabledColor)
    .field("pressedScale", &Button::pressedScale)
    .field("onClick", &Button::onClick);

Button::Button() {
    markInterfacePart();
    UiSystem::notePartAdded();
}

bool Button::isInteractable() const { return interactable && isActiveAndEnabled() && CanvasGroup::interactableFor(gameObject()); }

Color Button::tint() const {
    // The disabled colour wins even while the button is held.
    if (!isInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

bool Button::click() {
    if (!isInteractable()) return false;
    if (const auto& hook = anyClick()) guard("Button.anyClick", hook);
    onClick.invoke(gameObject().name());
    return true;
}

void Button::setPressed(bool on) {
    // A repeated press must stop here, or the shrunk scale would be saved as the original: at
    // pressedScale 0.9 a second press would give 0.81 and the release would restore 0.9.
    if (on == pressed_) return;
    pressed_ = on;
    if (pressedScale == 1) return;
    if (on) {
        scaleBeforePress_ = transform().localScale();
        transform().setLocalScale(scaleBeforePress_ * pressedScale);
    } else {
        transform().setLocalScale(scaleBeforePress_);
    }
}

void Button::onPointerDown(const PointerEvent&) {
    if (isInteractable()) setPressed(true);
}

// Released without a check, so a button that stops being interactable while held still gets its
// scale back.
void Button::onPointerUp(const PointerEvent&) { setPressed(false); }

void Button::onPointerClick(const PointerEvent&) { click(); }

}  // namespace engine
