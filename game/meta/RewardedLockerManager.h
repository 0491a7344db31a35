#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// On the locker room's prize panel: holds the leave button back for a moment each time it opens.
class RewardedLockerManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> ReplayButton;
    engine::Ref<engine::GameObject> keysButton;

    void onEnable() override;

private:
    void ShowReplay();
};
