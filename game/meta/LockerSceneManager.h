/*
 * Declares the locker room's controller: scene references, prize lists, key counters and the calls
 * that lockers and buttons make on it. The static counters are reached through functions, so a
 * locker can add to the totals without going through the instance.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class LockerObjectClicked;

// The locker room: three keys open three lockers, a video gives two more, up to nine lockers.
class LockerSceneManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> Blocker;
    engine::Ref<engine::GameObject> RewardedBoxUI;
    engine::Ref<engine::GameObject> Confittie;
    engine::Ref<engine::Text> RewardedText;
    std::vector<engine::Ref<engine::GameObject>> Keys;
    std::string KeyOff, KeyOn;
    engine::Ref<engine::GameObject> TwoMoreKey;
    engine::Ref<engine::GameObject> Nothanks;
    engine::Ref<engine::GameObject> PickThreeKeys, KesyObj;
    engine::Ref<engine::GameObject> ButtonRewardedReplayButton;
    // Index of the next key to spend; the panel can open once it reaches MaxBoxToClickedOn.
    LOBSHOT_STATIC(int, KeyClickedOn, 0)
    int MaxBoxToClickedOn = 2;
    // Not reset by the video's extra turn, so the panel shows the winnings of the whole visit.
    LOBSHOT_STATIC(int, TotalRewardedCoins, 0)
    LOBSHOT_STATIC(int, TotalClickOnBoxesCounter, 0)
    engine::Ref<engine::Text> ScaredBallsText;
    std::vector<engine::Ref<LockerObjectClicked>> Lockers;
    // BuildPrizes() empties this list into RewardedCoins_Random, where each locker looks up its
    // prize by indexID.
    std::vector<int> RewardedCoins_StaticTyped;
    std::vector<int> RewardedCoins_Random;
    LOBSHOT_STATIC(engine::Ref<LockerSceneManager>, inst)

    static constexpr int kMostLockers = 9;

    void awake() override;

    void ActivateUI(int rewardedCoins);
    void DeActivateKeysSprites();
    void ChangeScoreText(int rewardedCoins);
    void EnableLockers();
    void DisableLockers();
    void resetKeys(int keys);
    void BackToTheGame();
    void ShowAdsToEarnTwoKeysByADS();
    void RewardedTwoKeysSuccessfully();

private:
    void StartRoom();
    void BuildPrizes();
    void OpenPrizePanel();
    void ShowLeaveButton();
    void setLockers(bool on);
    void setKeySprite(std::size_t index, const std::string& sprite);

    // Cleared when the panel opens and set again with the two extra keys, so the panel opens once
    // per turn.
    bool showWInForOnce = true;
    bool leaving_ = false;
};
