/*
 * Runs a visit to the locker room: shuffles the prizes, counts spent keys, adds winnings to the
 * saved purse and opens the prize panel when the turn is over. On a press LockerObjectClicked
 * calls DeActivateKeysSprites() and ChangeScoreText(); after its shrink it calls ActivateUI(),
 * which compares KeyClickedOn with MaxBoxToClickedOn. The player then leaves through
 * BackToTheGame() or earns two keys, and RewardedTwoKeysSuccessfully() sets the counters for a
 * shorter turn. The counters are static, so StartRoom() has to zero them for each new room.
 */
#include "game/meta/LockerSceneManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BallManager.h"
#include "game/core/Consts.h"
#include "game/core/GameManager.h"
#include "game/core/GameStore.h"
#include "game/meta/LockerObjectClicked.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardTargets.h"

LOBSHOT_REGISTER(LockerSceneManager, "LockerSceneManager")
    .field("Blocker", &LockerSceneManager::Blocker)
    .field("RewardedBoxUI", &LockerSceneManager::RewardedBoxUI)
    .field("Confittie", &LockerSceneManager::Confittie)
    .field("RewardedText", &LockerSceneManager::RewardedText)
    .field("Keys", &LockerSceneManager::Keys)
    .field("KeyOff", &LockerSceneManager::KeyOff)
    .field("KeyOn", &LockerSceneManager::KeyOn)
    .field("TwoMoreKey", &LockerSceneManager::TwoMoreKey)
    .field("Nothanks", &LockerSceneManager::Nothanks)
    .field("PickThreeKeys", &LockerSceneManager::PickThreeKeys)
    .field("KesyObj", &LockerSceneManager::KesyObj)
    .field("ButtonRewardedReplayButton", &LockerSceneManager::ButtonRewardedReplayButton)
    .field("MaxBoxToClickedOn", &LockerSceneManager::MaxBoxToClickedOn)
    .field("ScaredBallsText", &LockerSceneManager::ScaredBallsText)
    .field("Lockers", &LockerSceneManager::Lockers)
    .field("RewardedCoins_StaticTyped", &LockerSceneManager::RewardedCoins_StaticTyped)
    .method("BackToTheGame", &LockerSceneManager::BackToTheGame)
    .method("ShowAdsToEarnTwoKeysByADS", &LockerSceneManager::ShowAdsToEarnTwoKeysByADS);

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void LockerSceneManager::awake() {
    if (inst()) return;
    inst() = this;
    RewardTargets::current().rewardedTwoKeysSuccessfully.bind(*this, &LockerSceneManager::RewardedTwoKeysSuccessfully);
    // The room is set up at creation: a press can come before its first frame.
    StartRoom();
}

void LockerSceneManager::StartRoom() {
    show(PickThreeKeys, true);
    show(KesyObj, true);
    EnableLockers();
    KeyClickedOn() = 0;
    engine::guard("LockerSceneManager purse",
                  [&] { ScaredBallsText->setText(std::to_string(gameStore().getInt(Consts::AvilableCoins, 0))); });
    TotalRewardedCoins() = 0;
    TotalClickOnBoxesCounter() = 0;
    BuildPrizes();
}

void LockerSceneManager::BuildPrizes() {
    // The scene's prizes in random order, with an extra 50 or 100 at the fifth place.
    for (int c = 4; !RewardedCoins_StaticTyped.empty(); --c) {
        // With eight scene prizes, c from 4 down to 1 draws four, c = 0 adds the extra at index 4,
        // and negative values draw the other four, nine in all. Four prizes or fewer end the loop
        // before the extra is added.
        if (c != 0) {
            const int pick = engine::Random::Range(0, static_cast<int>(RewardedCoins_StaticTyped.size()));
            RewardedCoins_Random.push_back(RewardedCoins_StaticTyped[static_cast<std::size_t>(pick)]);
            // Erasing the drawn entry lets each be used once and is what ends the loop; the
            // scene's list is empty afterwards.
            RewardedCoins_StaticTyped.erase(RewardedCoins_StaticTyped.begin() + pick);
        } else {
            RewardedCoins_Random.push_back(engine::Random::Range(0, 2) == 0 ? 50 : 100);
        }
    }
}

void LockerSceneManager::setLockers(bool on) {
    for (auto& locker : Lockers)
        if (locker && locker->gameObject().activeSelf()) locker->setReacting(on);
}

void LockerSceneManager::EnableLockers() { setLockers(true); }
void LockerSceneManager::DisableLockers() { setLockers(false); }

void LockerSceneManager::setKeySprite(std::size_t index, const std::string& sprite) {
    engine::guard("LockerSceneManager key " + std::to_string(index),
                  [&] { Keys.at(index)->getComponent<engine::Image>()->sprite = sprite; });
}

void LockerSceneManager::DeActivateKeysSprites() {
    // KeyClickedOn serves as index first and count after: the first press switches Keys[0] to
    // KeyOff and leaves 1.
    setKeySprite(static_cast<std::size_t>(KeyClickedOn()), KeyOff);
    KeyClickedOn() += 1;
}

void LockerSceneManager::ChangeScoreText(int rewardedCoins) {
    const int purse = gameStore().getInt(Consts::AvilableCoins, 0) + rewardedCoins;
    // The purse is stored before the label is touched, so an unset label does not cost the player
    // the prize.
    gameStore().setInt(Consts::AvilableCoins, purse);
    engine::guard("LockerSceneManager purse", [&] {
        ScaredBallsText->setText(std::to_string(purse));
        Tolvan::ZovoDade::BallManager::ScorePop(*ScaredBallsText);
    });
}

void LockerSceneManager::ActivateUI(int) {
    // Keys are counted at the press but this call comes after the shrink, so with quick presses
    // several lockers can arrive with the count already full; the flag lets the first open the
    // panel and turns the others away.
    if (!showWInForOnce) return;
    engine::Debug::log("KeyClickedOn" + std::to_string(KeyClickedOn()));
    engine::Debug::log("MaxBoxToClickedOn" + std::to_string(MaxBoxToClickedOn));
    if (KeyClickedOn() < MaxBoxToClickedOn) return;
    showWInForOnce = false;
    OpenPrizePanel();
}

void LockerSceneManager::OpenPrizePanel() {
    DisableLockers();
    show(RewardedBoxUI, true);
    show(Blocker, true);
    engine::guard("LockerSceneManager panel", [&] {
        RewardedText->setText("+ " + std::to_string(TotalRewardedCoins()));
        Confittie->setActive(true);
        if (auto* burst = Confittie->getComponent<engine::ParticleSystem>()) burst->play();
    });
    // Two more keys are offered while fewer than nine lockers are open: after 3, 5 or 7 the offer
    // shows, after 9 it does not.
    show(TwoMoreKey, TotalClickOnBoxesCounter() < kMostLockers);
    show(PickThreeKeys, false);
    show(KesyObj, false);
    // Drops a call still waiting from an earlier panel, so that it cannot bring the button up
    // early on this one.
    cancelInvoke("ShowLeaveButton");
    invoke(this, 2.0f, &LockerSceneManager::ShowLeaveButton, "ShowLeaveButton");
}

void LockerSceneManager::ShowLeaveButton() {
    engine::guard("LockerSceneManager leave", [&] {
        // The label changes only when the replay button is unset or inactive; otherwise it keeps
        // its text.
        if (!ButtonRewardedReplayButton || !ButtonRewardedReplayButton->activeSelf())
            if (auto* label = Nothanks->getComponentInChildren<engine::Text>()) label->setText("Continue!");
        Nothanks->setActive(true);
    });
}

void LockerSceneManager::resetKeys(int keys) {
    engine::Debug::log("resetKeys " + std::to_string(keys));
    // The loop stops at 1, not 0: resetKeys(2) lights Keys[2] and Keys[1] and leaves Keys[0] as it
    // was.
    for (int i = keys; i >= 1; --i) {
        setKeySprite(static_cast<std::size_t>(i), KeyOn);
        engine::guard("resetKeys", [&] { engine::Debug::log("resetKeys Keys[i] " + Keys.at(static_cast<std::size_t>(i))->name()); });
    }
}

void LockerSceneManager::RewardedTwoKeysSuccessfully() {
    EnableLockers();
    resetKeys(2);
    showWInForOnce = true;
    // Starting at 1 fits the two keys just lit at indexes 1 and 2: two presses take the count to
    // 3, which meets MaxBoxToClickedOn.
    KeyClickedOn() = 1;
    MaxBoxToClickedOn = 3;
    LockerObjectClicked::count() = 1;
    show(Blocker, false);
    show(RewardedBoxUI, false);
    show(PickThreeKeys, true);
    show(KesyObj, true);
}

void LockerSceneManager::ShowAdsToEarnTwoKeysByADS() {
    engine::guard("ShowAdsToEarnTwoKeysByADS", [] { AdsManager::ins()->ShowRewardedAd(RewardType::AddKeys); });
}

void LockerSceneManager::BackToTheGame() {
    if (leaving_) return;  // the room unloads once
    leaving_ = true;
    // On the controller's object: this room is unloaded by the routine.
    engine::guardSilent([&] {
        auto game = Tolvan::ZovoDade::GameManager::Instance();
        game->startRoutine(game->SetObjectsStatusInLockerScene(true));
    });
}
