/*
 * Keeps the wheel meter in the game store under SpinFloat. A step adds a fifth, saves it and
 * redraws the bar; at a full bar the meter goes back to zero and the wheel opens.
 */
#include "game/rewards/SpinTheWheelManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/core/GameStore.h"
#include "game/core/SavedKeys.h"
#include "game/core/UIManager.h"
#include "game/rewards/SpinWheel.h"

LOBSHOT_REGISTER(SpinTheWheelManager, "SpinTheWheelManager")
    .field("slider", &SpinTheWheelManager::slider)
    .field("spinWheel", &SpinTheWheelManager::spinWheel)
    .method("IncreaseSliderValue", &SpinTheWheelManager::IncreaseSliderValue)
    .method("SHowSpinWheelPanel", &SpinTheWheelManager::SHowSpinWheelPanel);

namespace {}  // namespace

void SpinTheWheelManager::awake() {
    // While inst is set, a later instance leaves both it and the hook alone.
    if (inst()) return;
    inst() = this;
    // The win screen steps the meter each time it opens; a missing meter fails quietly there.
    Tolvan::ZovoDade::UIManager::wheelMeterHook() = [] { SpinTheWheelManager::inst()->IncreaseSliderValue(); };
}

void SpinTheWheelManager::onEnable() { slider->setFillAmount(gameStore().getFloat(SavedKeys::SpinFloat, 0.0f)); }

void SpinTheWheelManager::IncreaseSliderValue() {
    // From a saved 0.8 this gives 1.0, which fills the bar and opens the wheel in the same call.
    const float x = gameStore().getFloat(SavedKeys::SpinFloat, 0.0f) + kStep;
    gameStore().setFloat(SavedKeys::SpinFloat, x);
    slider->setFillAmount(x);
    if (slider->fill() >= 1.0f) SHowSpinWheelPanel();
}

void SpinTheWheelManager::SHowSpinWheelPanel() {
    // Content can call this directly too, so a part-filled bar is turned away here.
    if (slider->fill() != 1.0f) return;
    slider->setFillAmount(0);
    gameStore().setFloat(SavedKeys::SpinFloat, 0.0f);
    spinWheel->ShowContent();
}
