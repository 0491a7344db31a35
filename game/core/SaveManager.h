#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace Tolvan::ZovoDade {

// Switches level saving on or off for the run and can wipe the store at start-up.
class SaveManager : public engine::Component {
public:
    bool savesEnabled = true;
    LOBSHOT_STATIC(bool, SavesEnabled, false)
    bool clearSavesOnStart = false;

    void awake() override;

    // Committed at once (the engine checkpoints the store on pause, quit and a timer); a no-op
    // while saving is off.
    static void SaveValue(const std::string& id, int value);
};

}  // namespace Tolvan::ZovoDade
