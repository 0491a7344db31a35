#pragma once
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class AudioSource;
}

namespace RallexAsset {

class Rallex_BallClone;
class Rallex_OpponentClone;
class Rallex_PlayerClone;

// The referee of a match level: serves every ball, keeps the score and the bonus count, pays the
// diamonds and dresses the court. The level's win and loss are the player's and opponent's to call.
class TestGameManager : public engine::Component {
public:
    struct ColorScheme {
        engine::Color floor;
        engine::Color background;
        engine::Color court;
    };

    bool playerServeOnly = false;
    int pointsToWin = 3;
    engine::Prefab ball;
    engine::Ref<Rallex_PlayerClone> player;
    engine::Ref<Rallex_OpponentClone> opponent;
    engine::Ref<engine::Transform> spawnPos;
    engine::Ref<engine::Transform> opponentSpawnPos;
    std::vector<ColorScheme> colorSchemes;
    engine::MaterialPtr floor, stadium, court;
    engine::Ref<engine::AudioSource> scorePointAudio, losePointAudio, matchPointAudio;
    bool bonus = false;
    int maxBonusTargets = 0;
    bool useHapticFeedback = true;
    int playerPoints = 0;
    int opponentPoints = 0;
    engine::Ref<Rallex_BallClone> ballScript;
    bool resetting = false;
    bool playerServe = false;
    int bonusDiamonds = 0;
    int BallsInstantiatedCounter = 0;
    LOBSHOT_STATIC(engine::Ref<TestGameManager>, inst)

    void awake() override;
    void start() override;

    void Serve();
    void AddBonus();
    void CourtTriggered(bool net);
    void FireBall();
    void Out();
    void SetAudio(bool change);
    void SetHaptic(bool change);
    void Home();

    // The content a match cannot be played without; empty when it is all there.
    std::string missingContent() const;

private:
    void point(bool won);
    void ChooseColorScheme();
    engine::Routine CheckAndReset(bool won);
    engine::Routine OpponentServe();
    engine::Routine Done(bool won);
    engine::Routine BonusDone();
    void skipBrokenLevel(const std::string& missing);

    int paidDiamonds_ = 0;  // of bonusDiamonds, those already in the purse
    bool broken_ = false;
};

}  // namespace RallexAsset
