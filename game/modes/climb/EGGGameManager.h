#pragma once
#include <string>

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

// Runs one climb: draws its goal, shows progress up the tower, counts the balls picked up and
// decides the end when the egg reaches the top, falls or runs out of time.
class EGGGameManager : public engine::Component {
public:
    engine::Ref<engine::Animator> title;
    engine::Ref<engine::Text> diamondCount;
    engine::Ref<engine::Transform> finishLine;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::GameObject> progressIndicator;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Image> backgroundOverlay;
    float backgroundAlphaSpeed = 0.5f;
    engine::Ref<engine::ParticleSystem> backgroundParticles;
    engine::Ref<engine::ParticleSystem> confetti;
    engine::Ref<engine::Image> leftCircle;
    engine::Ref<engine::Image> rightCircle;
    engine::Ref<engine::Text> leftText;
    engine::Ref<engine::Text> rightText;
    engine::Ref<engine::GameObject> rightBackground;
    engine::Ref<engine::Animator> levelDoneText;
    int DiamondTarget = 5;
    int totalHeight = 0;
    int currentHeight = 0;
    float lastHeight = 0;
    float backgroundAlpha = 0;
    int RandomOption = 0;
    engine::Ref<engine::GameObject> TimerText;
    engine::Ref<engine::GameObject> SpeachBubble;
    engine::Ref<engine::GameObject> hitEveryRacketText;
    std::string HoldToRotateTextString = "Hold To Rotate -- Reach the top!";
    std::string Collect5BallsString = "Collect 5 balls!";
    std::string Collect10BallsString = "Collect 10 balls!";
    std::string HitAllracketsString = "Turn every racket green!";
    engine::Ref<engine::GameObject> court;
    engine::Prefab plusEffect;  // made by CallPlusEffect
    bool titleHidden = false;
    bool gameOver = false;
    bool DisableDiscriptionForOnce = true;
    LOBSHOT_STATIC(engine::Ref<EGGGameManager>, inst)
    LOBSHOT_STATIC(int, DiamondCounterPicker, 0)
    LOBSHOT_STATIC(int, HittedRackets, 0)
    LOBSHOT_STATIC(bool, GeneratedRandomObteon, false)

    // How far the egg may drop below its best landing before the climb is lost.
    static constexpr float kFallDistance = 4.5f;

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    void Jumped(engine::Vec3 playerPos);
    void HideTitle();
    void AddDiamonds(int count, bool showEmoji);
    void DeactivateHitEveryRacketText();
    void CallPlusEffect(engine::Vec3 playerPos);
    void EndGameByTimerOption();

    // Whether the goal drawn for this climb is met now that the egg is at the top.
    bool GoalMet() const;
    // The countdown seconds of the timed goal (0 for the other goals).
    int timerSeconds() const { return timerSeconds_; }

private:
    void DrawGoal();
    void StartCountdown();
    void ShowSpeechBubble(const std::string& text);
    void HideSpeechBubble();
    void PlaceCourt();
    void DecideEnd(bool success);
    void Success();
    void DeactivatePlayer();
    void EndAfterTop(bool success);

    void KeepSavedLevel();
    void Resume();

    int timerSeconds_ = 0;
    int wonLevel_ = 0;  // the next level this climb saved when it was won
    bool lost_ = false;
};
