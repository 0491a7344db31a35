#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Tolvan::ZovoDade {

class BasketManager;

// The level's ball supply: the ball at the launch spot, the spares on display and the count.
class BallManager : public engine::Component {
public:
    engine::Prefab ballPrefab;
    engine::Ref<engine::GameObject> ball;
    engine::Ref<BasketManager> basketManager;
    engine::Ref<engine::Transform> startPosTransform;
    engine::Vec3 startPos{0};
    engine::Ref<engine::Text> ballCounterText;
    engine::Ref<engine::Text> ScaredBallsText;
    int MultiColorCounter = 0;
    engine::Ref<engine::GameObject> TostText;
    int ballCounter = 0;
    engine::Vec3 normalSize{0.08f, 0.08f, 0.08f};
    LOBSHOT_STATIC(engine::Ref<BallManager>, inst)
    float nextBallDelay = 0.5f;
    float lastBallDelay = 2.0f;
    int BallsUsedCounter = 0;
    int BallsTextCounter = 5;

    int BallCounter() const { return ballCounter; }
    void setBallCounter(int value);

    void awake() override;
    void start() override;

    void StartLevel(int balls);
    void SpawnBall();
    void AddBalls(int balls);
    void UpdateBallCounter();
    void ChangeScoreText();
    static void SetBasketTags();
    void SetFlagColoredBallsLevel();

    // The score pop of the coin and score labels: green and 1.6 times larger, then back.
    static void ScorePop(engine::Text& label);

private:
    void ShowEndLevelUI();
    static bool WinScreenActive();
};

}  // namespace Tolvan::ZovoDade
