#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The win screen: pays the coin reward at once, offers to double it for a video and holds the
// next-level button back for a few seconds.
class GameWinManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> NextLevel;
    engine::Ref<engine::Text> CoinText;
    engine::Ref<engine::GameObject> LineImage;
    engine::Ref<engine::GameObject> ContinueButton;
    engine::Ref<engine::GameObject> DoubleTheCoinButton;
    engine::Ref<engine::Text> NextLevelText;
    int Min_WinRange = 1;
    int Max_WinRange = 15;
    int WinningRewardRange = 0;
    LOBSHOT_STATIC(engine::Ref<GameWinManager>, inst)

    void awake() override;
    void onEnable() override;

    void Continue();
    void Replay();
    void DoubleTheCoins();
    void DoubleTheCoinFromAds(int DounbledAmount);
    void MoreGames();
    void DoTextAnimation(engine::Text& label);

    static constexpr float kNextLevelDelay = 4.0f;

private:
    void EnableNextLevel();
    int openedFor_ = -1;  // the level end this screen last opened for
};
