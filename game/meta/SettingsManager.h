#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

// The settings of the game: the haptic cue and the corner panel whose column of buttons folds
// out of the settings button, with the sound and vibration switches.
class SettingsManager : public engine::Component {
public:
    // Entry 0 is the folded spot (the settings button itself), entry k where button k unfolds to.
    std::vector<engine::Ref<engine::GameObject>> BTNTargets;
    // Entry k >= 1 is button k of the column: 2 the sound switch, 3 the vibration switch.
    std::vector<engine::Ref<engine::GameObject>> RealButtonsTargets;
    std::string SoundsOnSprite;
    std::string SoundsOffSprite;
    std::string VibrationOnSprite;
    std::string VibrationOffSprite;
    std::string IdleSettings;
    std::string NOT_IdleSettings;
    float duration = 0.5f;
    LOBSHOT_STATIC(engine::Ref<SettingsManager>, inst)
    bool IsSettingItemsShow = false;

    void awake() override;
    void start() override;

    void ShowSettingManager();
    void SoundButtonManager();
    void VibrationButtonManager();

    // One short device vibration, when "VibrationOn" allows it.
    void playVibration();

    // Vibration counts as on only for "true" or an empty text; anything else is off.
    static bool VibrationOn();

    static constexpr int kVibrationMilliseconds = 60;
    static constexpr int kSoundButton = 2, kVibrationButton = 3;

private:
    // The column buttons that fold: 1 to BTNTargets.size() - 1.
    int columnEnd() const;
    void HideColumn();
    void ShowToggleStates();
    void setSprite(int button, const std::string& sprite);
    static bool SwitchOn(const char* key);
};
