#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/ui/ButtonClickEvent.h"

namespace engine {

// A pressable element. Presses reach it through the interface pick (its own rectangle or any
// raycast target below it); the pressed look tints the graphics on its object and may scale it.
class Button : public Component {
public:
    Button();

    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float pressedScale = 1;  // scale while held; 1 leaves the scale alone
    ButtonClickEvent onClick;

    // Interactable, active and enabled, and no canvas group above says otherwise.
    bool isInteractable() const;
    bool pressed() const { return pressed_; }
    Color tint() const;

    // Runs the click when the button takes input; false when it does not.
    bool click();
    // Heard by every click that runs, before the button's own bindings (the press sound).
    LOBSHOT_STATIC(std::function<void()>, anyClick, nullptr)
    void setPressed(bool on);

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void onDisable() override { setPressed(false); }

private:
    bool pressed_ = false;
    Vec3 scaleBeforePress_{1};
};

}  // namespace engine
