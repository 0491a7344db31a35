#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The lose screen: picks the offers, prices continuing by the level number and carries the offers out.
class GameOverManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> ContinueButtonWithAds;
    engine::Ref<engine::GameObject> Get50CoinsByAds;
    engine::Ref<engine::GameObject> ReplayButton;
    engine::Ref<engine::GameObject> NoProgressPanel;
    engine::Ref<engine::GameObject> WithProgressPanel;
    LOBSHOT_STATIC(int, LoseScreenAppearsCounter, 0)

private:
    int ReflillAmountBase = 100;

public:
    int RefillAmountForCurrentLevel = 100;
    engine::Ref<engine::Text> ReflillAmountText;
    engine::Prefab Toast;  // a ToastMessage template
    LOBSHOT_STATIC(engine::Ref<GameOverManager>, inst)

    void awake() override;
    void onEnable() override;

    void GetBackByCoinsRefill();
    void GameOver_X2ToGetBack();
    void GetCoinsByAds();
    void SkipWithAds();
    void AddCoinsFromRewardedVideo(int coins);

    // Coins to continue at a level number: 100 for 1 to 10, 200 for 11 to 20, and so on.
    static int RefillPrice(int base, int levelNumber);

    static constexpr int kBallsForCoins = 5;
    static constexpr float kReplayDelay = 2.0f;

private:
    void ReplayButtonActive();
    void ShowOffer();
    void ShowNotEnoughCoins();
    int openedFor_ = -1;  // the level end this screen last opened for
};
