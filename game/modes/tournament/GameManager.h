#pragma once
#include <string>
#include <vector>

#include "game/modes/match/RallyReferee.h"

class VisitorSpawner;

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace RallexAsset {

class CameraMovement;

// The tournament court's manager: a match to `pointsToWin` points with the crowd, confetti, the
// score on screen, a pause panel, and the results scene once it is decided.
class GameManager : public RallyReferee {
public:
    std::string winScene = "Dance scene";
    engine::Ref<engine::Animator> transition, cameraZoom;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<VisitorSpawner> visitors;
    engine::Ref<CameraMovement> cameraMovement;
    engine::Ref<engine::Animator> countDown;
    engine::Ref<engine::Transform> scoreCamTarget;
    std::vector<engine::Ref<engine::GameObject>> confetti;
    engine::Ref<engine::Text> playerPointsLabel, opponentPointsLabel;
    engine::Ref<engine::Animator> playerPointsAnim, opponentPointsAnim;
    engine::Ref<engine::Animator> matchPoint;
    engine::Ref<engine::GameObject> audioLine, vibrateLine;
    engine::Ref<engine::Animator> pausePanel;
    engine::Ref<engine::GameObject> characterAvailableIcon;
    engine::Ref<engine::Animator> bonuspopup;
    engine::Ref<engine::Text> bonuspopupLabel;
    engine::Ref<engine::Text> diamondsLabel;
    engine::Ref<engine::Animator> diamondLabelAnim;

    static constexpr int kDiamondsForCharacter = 20;
    static constexpr float kConfettiGap = 0.15f;

    void awake() override;
    void start() override;
    void update() override;

    void Pause();
    void CharacterSelection();
    void Home();
    void ballOut() override { Out(); }

    bool decided() const { return decided_; }

protected:
    engine::Routine pointCues(bool won) override;
    void scoresShown() override;
    void matchPointShown() override;
    void pointOver() override;
    void beforeOpponentServe() override;
    void bonusCounted(bool more) override;
    engine::Routine bonusPaid() override;
    engine::Routine Done(bool won) override;
    void switchesShown(bool muted, bool vibrationOff) override;

private:
    engine::Routine PauseRoutine();
    engine::Routine Confetti();
    void watchBall();

    bool decided_ = false;
    bool ballLive_ = false;       // the ball served last is in play
    bool lastHitPlayer_ = false;  // who touched it last, kept for when it is gone
};

}  // namespace RallexAsset
