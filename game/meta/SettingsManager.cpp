/*
 * Folds the column of settings buttons in and out and flips the sound and vibration switches. Both
 * switches are kept as the texts "true" and "false" in the store, read through SwitchOn, and shown
 * by swapping a button's sprite. IsSettingItemsShow holds whether the column is open;
 * ShowSettingManager flips it, and HideColumn applies it to the buttons, at start and after the
 * fold has finished.
 */
#include "game/meta/SettingsManager.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/core/GameStore.h"
#include "game/core/SavedKeys.h"
#include "game/presentation/SoundManager.h"

LOBSHOT_REGISTER(SettingsManager, "SettingsManager")
    .field("BTNTargets", &SettingsManager::BTNTargets)
    .field("RealButtonsTargets", &SettingsManager::RealButtonsTargets)
    .field("SoundsOnSprite", &SettingsManager::SoundsOnSprite)
    .field("SoundsOffSprite", &SettingsManager::SoundsOffSprite)
    .field("VibrationOnSprite", &SettingsManager::VibrationOnSprite)
    .field("VibrationOffSprite", &SettingsManager::VibrationOffSprite)
    .field("IdleSettings", &SettingsManager::IdleSettings)
    .field("NOT_IdleSettings", &SettingsManager::NOT_IdleSettings)
    .field("duration", &SettingsManager::duration)
    .method("playVibration", &SettingsManager::playVibration)
    .method("ShowSettingManager", &SettingsManager::ShowSettingManager)
    .method("SoundButtonManager", &SettingsManager::SoundButtonManager)
    .method("VibrationButtonManager", &SettingsManager::VibrationButtonManager);

namespace {

// The picture that shows a button's state: its "Icon" child when the button is a disc behind the
// icon (readable over the busy stands), else the button's own image.
engine::Image* iconOf(engine::GameObject& button) {
    // An "Icon" child without an image falls through to the button's own, and the result can still
    // be null, which callers test.
    if (auto* icon = button.transform().find("Icon"))
        if (auto* image = icon->gameObject().getComponent<engine::Image>()) return image;
    return button.getComponent<engine::Image>();
}

}  // namespace

void SettingsManager::awake() {
    // The first one to wake stays the shared instance; later ones do not replace it.
    if (!inst()) inst() = this;
}

bool SettingsManager::VibrationOn() { return SwitchOn(SavedKeys::VibrationOn); }

void SettingsManager::playVibration() {
    if (VibrationOn()) engine().platform().vibration->vibrate(kVibrationMilliseconds);
}

bool SettingsManager::SwitchOn(const char* key) {
    // A switch never stored reads as "true", so both start out on.
    const std::string on = gameStore().getString(key, "true");
    return on == "true" || on.empty();
}

// The shorter list decides, so each index below it is valid in both. With 4 targets and 5 buttons,
// the loops run over 1 to 3; with an empty list they do not run.
int SettingsManager::columnEnd() const { return static_cast<int>(std::min(BTNTargets.size(), RealButtonsTargets.size())); }

void SettingsManager::start() {
    HideColumn();
    ShowToggleStates();
}

void SettingsManager::HideColumn() {
    // Starts at 1 because entry 0 is the settings button's own spot, which must stay visible.
    for (int k = 1; k < columnEnd(); ++k) RealButtonsTargets[k]->setActive(IsSettingItemsShow);
}

void SettingsManager::setSprite(int button, const std::string& sprite) {
    // A panel with too few buttons for this switch is skipped.
    if (button >= static_cast<int>(RealButtonsTargets.size())) return;
    if (auto* image = iconOf(*RealButtonsTargets[button])) image->sprite = sprite;
}

void SettingsManager::ShowToggleStates() {
    setSprite(kSoundButton, SwitchOn(SavedKeys::SoundsOn) ? SoundsOnSprite : SoundsOffSprite);
    setSprite(kVibrationButton, VibrationOn() ? VibrationOnSprite : VibrationOffSprite);
}

void SettingsManager::ShowSettingManager() {
    IsSettingItemsShow = !IsSettingItemsShow;
    if (!BTNTargets.empty())
        if (auto* look = iconOf(*BTNTargets[0])) look->sprite = IsSettingItemsShow ? NOT_IdleSettings : IdleSettings;
    for (int k = 1; k < columnEnd(); ++k) {
        auto& button = *RealButtonsTargets[k];
        // Unfolding shows the button before it moves. Folding leaves it visible, and HideColumn
        // hides it once the movement's time is over.
        if (IsSettingItemsShow) button.setActive(true);
        // Button 2 goes to target 2 when unfolding and to target 0 when folding.
        const int to = IsSettingItemsShow ? k : 0;
        // A press during the last movement turns the buttons round instead of racing it.
        engine::killTweensOf(button.transform());
        engine::Tween::move(button.transform(), BTNTargets[to]->transform().position(), duration);
    }
    // A press in between that unfolds again leaves the buttons shown.
    if (!IsSettingItemsShow) invoke(this, duration, &SettingsManager::HideColumn, "HideColumn");
}

void SettingsManager::SoundButtonManager() {
    auto& store = engine().store();
    if (SwitchOn(SavedKeys::SoundsOn)) {
        setSprite(kSoundButton, SoundsOffSprite);
        // Switching off also silences what is already playing; switching on only changes the
        // picture and the stored value.
        if (auto& sound = SoundManager::inst()) sound->StopAllSounds();
        store.setString(SavedKeys::SoundsOn, "false");
    } else {
        setSprite(kSoundButton, SoundsOnSprite);
        store.setString(SavedKeys::SoundsOn, "true");
    }
}

void SettingsManager::VibrationButtonManager() {
    auto& store = engine().store();
    // Read before the store is written, so both lines below work from the old state and set its
    // opposite.
    const bool on = VibrationOn();
    store.setString(SavedKeys::VibrationOn, on ? "false" : "true");
    setSprite(kVibrationButton, on ? VibrationOffSprite : VibrationOnSprite);
}
