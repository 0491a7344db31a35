#include "game/meta/SettingsManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/store/Store.h"

LOBSHOT_REGISTER(SettingsManager, "SettingsManager").method("playVibration", &SettingsManager::playVibration);

void SettingsManager::awake() {
    if (!inst()) inst() = this;
}

bool SettingsManager::VibrationOn() {
    const std::string on = engine::Engine::current().store().getString("VibrationOn", "true");
    return on == "true" || on.empty();
}

void SettingsManager::playVibration() {
    if (VibrationOn()) engine().platform().vibration->vibrate(kVibrationMilliseconds);
}
