#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/modes/tournament/TournamentTitle.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace RallexAsset {

class TournamentBracket;

// The results scene: takes the decided match, moves the tournament on, draws the bracket, and lets
// the winner dance. Its buttons lead to the next match, the bonus court, or back to the game.
class DanceScene : public engine::Component {
public:
    std::vector<TournamentTitle> titles;
    std::vector<std::string> names;  // what a place is called, by its outfit number
    engine::Ref<engine::Text> tournamentLabel, titleLabel, resultLabel, scoreLabel;
    // The boxes of the bracket: eight first-round places, four second-round, two in the final
    // and the champion's.
    std::vector<engine::Ref<engine::Text>> firstRound, secondRound, finalRound;
    engine::Ref<engine::Text> champion;
    engine::Ref<engine::GameObject> nextButton, bonusButton;
    engine::Ref<engine::Text> nextLabel;
    std::string courtScene = "Tournament";
    std::string bonusScene = "Bonus court";
    std::string gameScene = "Game";

    bool hadResult() const { return hadResult_; }
    bool won() const { return won_; }
    // The outfit of the opponent the result was against.
    int opponentOutfit() const { return opponentOutfit_; }

    void awake() override;
    void start() override;

    // The two dancers, handed over by the scene's set-up.
    void SetDancers(engine::Animator* playerAnim, engine::Animator* opponentAnim);

    void NextMatch();
    void BonusRound();
    void Home();

    static constexpr const char* kUnknown = "?";

private:
    void takeResult();
    void showBracket(const TournamentBracket& bracket);
    void showLabels(const TournamentBracket& bracket);
    std::string nameOf(const TournamentBracket& bracket, int place) const;
    void leaveFor(const std::string& scene);

    bool hadResult_ = false;
    bool won_ = false;
    bool completed_ = false;
    int reached_ = 0;
    int opponentOutfit_ = 0;  // rounds the player won in this tournament, this match included
    std::string score_;
    bool leaving_ = false;
};

}  // namespace RallexAsset
