/*
 * Declares the per-level settings that the level manager, the variations and the hit handling
 * consult through one shared instance.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

class ObjectStatus_LevelVariation;

// The settings every level template carries; its flags choose the level kind.
class LocalLevelManager : public engine::Component {
public:
    bool isCupBasedLevel = true;
    // When false, the ball manager is not started for the level and the ball counter is hidden.
    bool isNeedMainBall = true;
    bool isBonusLevel = false;
    bool isEndWithTimer = false;
    bool LastLevel = false;
    bool isCanThrowenLevel = false;
    bool isZombieLevel = false;
    bool ShowDancingCrowd = false;
    // Seconds until the win; used only when isEndWithTimer is set.
    float EndAfterSeconds = 10;
    engine::MaterialPtr HittedMaterial;
    std::vector<engine::Ref<ObjectStatus_LevelVariation>> VariationSelector;
    // Not read from the template: filled by tag on start when LastLevel is set.
    std::vector<engine::Ref<engine::GameObject>> LastObjects;
    bool isHaveSpeachBubble = false;
    std::string SpeachBubbleText;
    LOBSHOT_STATIC(engine::Ref<LocalLevelManager>, inst)

    void awake() override;
    void start() override;

    void GameWin();
    void GameOver();
    void TheBasketIsHittedWithBall(engine::GameObject& basket);

private:
    void EnableRandomVariation();
};
