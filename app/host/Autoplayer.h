#pragma once
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host/AutoplayReport.h"
#include "app/host/ClimbPlayer.h"
#include "app/host/EndScreenNavigator.h"
#include "app/host/HeadlessRunner.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Tolvan::ZovoDade {
class LevelManager;
}  // namespace Tolvan::ZovoDade

namespace host {

class LockerRoomPlayer;
class PrizeRoomPlayer;
class FlickPlayer;
class RoutePlayer;
class MatchAutoplay;
class TournamentAutoplay;
class ThrowPlayer;

// Plays levels the way a player does, through touches and button presses only: it picks the next
// target still standing, solves the launch formula for the aim point that drops the ball on it,
// drags the aim point there and lets go, learns from a miss, and moves on from the end screens.
class Autoplayer {
public:
    struct Options {
        std::optional<int> levels;    // level attempts to play; default: to the end of the catalogue
        std::ostream* out = nullptr;  // one line a level and the summary; null: std::cout
        double levelLimit = 300;      // simulated seconds one attempt may take
        double idleLimit = 60;        // simulated seconds without a throw, an end or a press
        int lockerVideoTurns = 0;     // video turns taken in the locker room (ask for no video otherwise)
        int tournaments = 0;          // tournaments to play from the play screen's button; the run ends with them
    };

    using LevelRecord = AutoplayReport::LevelRecord;

    explicit Autoplayer(Options options);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    // The runner's per-frame hook; true when the run is over.
    bool frame(engine::Engine& e);
    FrameDriver driver() {
        return [this](engine::Engine& e) { return frame(e); };
    }

    // Prints the summary; the exit code of the run (0 when every level could be played).
    int finish();

    const std::vector<LevelRecord>& records() const { return report_.records(); }
    bool failed() const { return !failure_.empty(); }
    // Simulated time of the whole run so far: play, end screens and level loads.
    double simulatedSeconds() const { return lastTime_; }
    const std::string& failure() const { return failure_; }
    int keysTapped() const;
    int lockersOpened() const;
    const TournamentAutoplay& tournament() const { return *tournament_; }
    int drumsPlayed() const;
    int cranesPlayed() const;

private:
    void attach(engine::Engine& e);
    void beginAttempt(engine::Engine& e);
    void endAttempt(bool won, double now);
    void play(engine::Engine& e, double now);
    bool playTournament(engine::Engine& e, double now);
    void fail(const std::string& why);

    Options options_;
    AutoplayReport report_;
    bool attached_ = false;
    std::string failure_;
    std::optional<LevelRecord> current_;
    double attemptStart_ = 0;
    double lastProgress_ = 0;
    struct ErrorTally {
        int lines = 0;
        std::string first;
    };
    std::shared_ptr<ErrorTally> errors_ = std::make_shared<ErrorTally>();
    engine::Ref<Tolvan::ZovoDade::LevelManager> levelSeen_;
    bool newScene_ = false;
    int limit_ = 0;
    bool done_ = false;
    float frameTime_ = 1.0f / 60.0f;
    double lastTime_ = 0;

    // Levels of another kind are handed to that kind's player.
    std::unique_ptr<LockerRoomPlayer> room_;
    std::unique_ptr<ThrowPlayer> throws_;
    std::unique_ptr<FlickPlayer> flick_;
    bool flickLevel_ = false;
    std::unique_ptr<RoutePlayer> route_;
    ClimbPlayer climb_;
    std::unique_ptr<PrizeRoomPlayer> prizes_;
    std::unique_ptr<MatchAutoplay> match_;
    std::unique_ptr<TournamentAutoplay> tournament_;
    EndScreenNavigator endScreen_;
    // A press made this frame is released at the next.
    engine::Vec2 pressAt_{0};
    bool releasePending_ = false;
};

}  // namespace host
