#pragma once
#include <string>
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

// A court look: the materials the referee recolours.
struct ColorScheme {
    engine::Color floor;
    engine::Color background;
    engine::Color court;
};

// What the match level's referee and the tournament court's manager do alike: serve, decide
// points, reset between them with alternating serves, count bonus targets and pay them, keep
// the sound and vibration switches. Each adds its own cues through the hooks below.
class RallyReferee : public engine::Component {
public:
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

    void Serve();
    void AddBonus();
    void CourtTriggered(bool net);
    void FireBall();
    void Out();
    void SetAudio(bool change);
    void SetHaptic(bool change);

    // A ball that came down beyond the far line; only a court that keeps points counts it.
    virtual void ballOut() {}

    // The content a rally cannot be played without; empty when it is all there.
    std::string missingContent() const;

    // Registers the fields both referees read from content.
    template <class B> static void addFields(B& b);

protected:
    void point(bool won);
    void ChooseColorScheme();
    engine::Routine CheckAndReset(bool won);
    engine::Routine OpponentServe();
    engine::Routine BonusDone();

    // After both sides went back to the middle: the camera and the crowd's part of a point.
    virtual engine::Routine pointCues(bool won);
    virtual void scoresShown() {}
    virtual void matchPointShown() {}
    virtual void pointOver() {}
    virtual void beforeOpponentServe() {}
    virtual void bonusCounted(bool more) { (void)more; }
    // After the pay-out is in the purse.
    virtual engine::Routine bonusPaid();
    virtual engine::Routine Done(bool won) = 0;
    virtual void switchesShown(bool muted, bool vibrationOff) {
        (void)muted;
        (void)vibrationOff;
    }
    void recordMatch(bool won);

    bool broken_ = false;

private:
    int paidDiamonds_ = 0;  // of bonusDiamonds, those already in the purse
};

template <class B> void RallyReferee::addFields(B& b) {
    b.field("playerServeOnly", &RallyReferee::playerServeOnly)
        .field("pointsToWin", &RallyReferee::pointsToWin)
        .field("ball", &RallyReferee::ball)
        .field("player", &RallyReferee::player)
        .field("opponent", &RallyReferee::opponent)
        .field("spawnPos", &RallyReferee::spawnPos)
        .field("opponentSpawnPos", &RallyReferee::opponentSpawnPos)
        .field("colorSchemes", &RallyReferee::colorSchemes)
        .field("floor", &RallyReferee::floor)
        .field("stadium", &RallyReferee::stadium)
        .field("court", &RallyReferee::court)
        .field("scorePointAudio", &RallyReferee::scorePointAudio)
        .field("losePointAudio", &RallyReferee::losePointAudio)
        .field("matchPointAudio", &RallyReferee::matchPointAudio)
        .field("bonus", &RallyReferee::bonus)
        .field("maxBonusTargets", &RallyReferee::maxBonusTargets)
        .field("useHapticFeedback", &RallyReferee::useHapticFeedback)
        .method("Serve", &RallyReferee::Serve)
        .method("AddBonus", &RallyReferee::AddBonus)
        .method("CourtTriggered", &RallyReferee::CourtTriggered)
        .method("FireBall", &RallyReferee::FireBall)
        .method("Out", &RallyReferee::Out)
        .method("SetAudio", &RallyReferee::SetAudio)
        .method("SetHaptic", &RallyReferee::SetHaptic);
}

}  // namespace RallexAsset
