/*
 * Hides the replay button when the panel is enabled and brings it back three seconds later through
 * a delayed call to ShowReplay, which may first change its label.
 */
#include "game/meta/RewardedLockerManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

LOBSHOT_REGISTER(RewardedLockerManager, "RewardedLockerManager")
    .field("ReplayButton", &RewardedLockerManager::ReplayButton)
    .field("keysButton", &RewardedLockerManager::keysButton);

void RewardedLockerManager::onEnable() {
    engine::guard("RewardedLockerManager", [&] { ReplayButton->setActive(false); });
    invoke(this, 3.0f, &RewardedLockerManager::ShowReplay, "ShowReplay");
}

void RewardedLockerManager::ShowReplay() {
    engine::guard("RewardedLockerManager", [&] {
        // A keys button that is unset counts like a hidden one. The text is changed before the
        // button appears, so the old wording is not seen first.
        if (!keysButton || !keysButton->activeSelf())
            if (auto* label = ReplayButton->getComponentInChildren<engine::Text>()) label->setText("Continue!");
        ReplayButton->setActive(true);
    });
}
