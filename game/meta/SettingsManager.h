#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

// The settings of the game. For now only the haptic cue; the panel joins later.
class SettingsManager : public engine::Component {
public:
    LOBSHOT_STATIC(engine::Ref<SettingsManager>, inst)

    void awake() override;

    // One short device vibration, when "VibrationOn" allows it.
    void playVibration();

    // Vibration counts as on only for "true" or an empty text; anything else is off.
    static bool VibrationOn();

    static constexpr int kVibrationMilliseconds = 60;
};
