#pragma once
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host/Bouncers.h"
#include "app/host/ClimbPlayer.h"
#include "app/host/HeadlessRunner.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Tolvan::ZovoDade {
class Cup;
class LevelManager;
}  // namespace Tolvan::ZovoDade

namespace host {

class LockerRoomPlayer;
class PrizeRoomPlayer;
class FlickPlayer;
class MatchAutoplay;
class TournamentAutoplay;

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

    struct LevelRecord {
        int id = 0;
        int number = 0;
        bool won = false;
        bool ordinary = true;  // an aim-and-throw level won by its cups
        bool climb = false;    // an egg climbing a tower the player turns
        bool match = false;    // a match level, played by swipes
        int balls = 0;         // throws made
        int allowedBalls = 0;  // what the catalogue grants: its balls + 1
        double seconds = 0;    // simulated, from the start of the level to its end
        int errors = 0;        // error lines logged meanwhile
    };

    explicit Autoplayer(Options options);
    ~Autoplayer();

    // The runner's per-frame hook; true when the run is over.
    bool frame(engine::Engine& e);
    FrameDriver driver() {
        return [this](engine::Engine& e) { return frame(e); };
    }

    // Prints the summary; the exit code of the run (0 when every level could be played).
    int finish();

    const std::vector<LevelRecord>& records() const { return records_; }
    bool failed() const { return !failure_.empty(); }
    // Simulated time of the whole run so far: play, end screens and level loads.
    double simulatedSeconds() const { return lastTime_; }
    const std::string& failure() const { return failure_; }
    int keysTapped() const;
    int lockersOpened() const;
    const TournamentAutoplay& tournament() const { return *tournament_; }
    int drumsPlayed() const;
    int cranesPlayed() const;

    // The aim point (at the aim point's height aimY) from which the controller's throw, 1.01 times
    // the drawn arc, comes down through `target`; empty when no arc can reach it.
    static std::optional<engine::Vec3> aimPointFor(const engine::Vec3& ball, const engine::Vec3& target, float aimY, float gravity);
    // Where a throw at aim point `aim` comes down through the height y: the inverse of aimPointFor.
    static std::optional<engine::Vec3> landingFor(const engine::Vec3& ball, const engine::Vec3& aim, float y, float gravity);

    static constexpr float kPixelsPerUnit = 100;  // the controller moves 0.01 units a pixel
    static constexpr float kMaxStepPixels = 45;   // finger movement per frame

private:
    struct Lesson;
    struct Target;
    struct Shot;

    void attach(engine::Engine& e);
    void beginAttempt(engine::Engine& e);
    void endAttempt(bool won, double now);
    void play(engine::Engine& e, double now);
    void aim(engine::Engine& e, double now);
    void follow(engine::Engine& e, double now);
    void judge(engine::Engine& e);
    void moveOn(engine::Engine& e, bool won, double now);
    void observeTargets(engine::Engine& e, double now);
    Target* chooseTarget(engine::Engine& e, const std::string& ballTag);
    std::optional<engine::Vec3> desiredAim(engine::Engine& e, Target& t, double now, int framesLeft, int depthChoice);
    bool pathClear(engine::Engine& e, const Target& t, const engine::Vec3& aim) const;
    void fail(const std::string& why);
    void print(const std::string& line);

    Options options_;
    bool trace_ = false;
    bool attached_ = false;
    std::string failure_;
    std::vector<LevelRecord> records_;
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

    std::map<std::string, std::unique_ptr<Lesson>> lessons_;
    // Levels of another kind are handed to that kind's player.
    std::unique_ptr<FlickPlayer> flick_;
    bool flickLevel_ = false;
    std::vector<std::unique_ptr<Target>> targets_;
    Bouncers bouncers_;  // found with the targets
    double targetsFound_ = -1;
    std::unique_ptr<Shot> shot_;
    ClimbPlayer climb_;
    std::unique_ptr<LockerRoomPlayer> room_;
    std::unique_ptr<PrizeRoomPlayer> prizes_;
    std::unique_ptr<MatchAutoplay> match_;
    std::unique_ptr<TournamentAutoplay> tournament_;
    bool playTournament(engine::Engine& e, double now);
    engine::Vec2 pressAt_{0};
    bool releasePending_ = false;
    double endSeen_ = -1;
    double lastPress_ = -1;
};

}  // namespace host
