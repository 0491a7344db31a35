#pragma once
#include <functional>
#include <string>

#include "app/host/MatchAutoplay.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}
namespace RallexAsset {
class DanceScene;
}

namespace host {

// Plays the tournament as a person does: the button on the play screen leads to the court, the
// rally is played by swipes, and the results screen's button to the next match.
class TournamentAutoplay {
public:
    using Print = std::function<void(const std::string&)>;
    TournamentAutoplay(int tournaments, Print print) : tournaments_(tournaments), print_(std::move(print)) {}

    // Whether the run is on the court or its results screen.
    static bool inTournament(engine::Engine& e);
    // One frame on the play screen, the court or the results: true when it did something
    // (a press, a swipe let go).
    bool frame(engine::Engine& e, double now);
    // The tournaments to play are over.
    bool done() const { return completed_ >= tournaments_; }
    bool wanted() const { return tournaments_ > 0 && !done(); }
    int matchesWon() const { return won_; }
    int matchesLost() const { return lost_; }
    int completed() const { return completed_; }

    static constexpr double kBetweenPresses = 1.0;
    static constexpr double kReadResults = 2.0;  // a look at the results before moving on

private:
    bool press(engine::Engine& e, const char* path, double now);
    void results(engine::Engine& e, double now);

    int tournaments_;
    Print print_;
    MatchAutoplay rally_;
    bool releasePending_ = false;
    engine::Vec2 pressAt_{0};
    double lastPress_ = -1e9;
    engine::Ref<RallexAsset::DanceScene> resultsSeen_;
    double resultsSince_ = 0;
    int won_ = 0, lost_ = 0, completed_ = 0;
};

}  // namespace host
