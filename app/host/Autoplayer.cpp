/*
 * Drives the game frame by frame through whole levels, hands each kind of level to the player made
 * for it and records the results. A frame first releases a press left from the one before, then
 * offers itself to the tournament, then begins, plays or ends an attempt, or finds the way on
 * between levels. Two limits guard the run, one on the time since the attempt began and one on the
 * time since the last progress. Passing either fails the run, and so do error lines logged by the
 * end of an attempt.
 */
#include "app/host/Autoplayer.h"

#include <algorithm>
#include <cstdlib>

#include "app/host/FlickPlayer.h"
#include "app/host/LockerRoomPlayer.h"
#include "app/host/MatchAutoplay.h"
#include "app/host/PrizeRoomPlayer.h"
#include "app/host/RoutePlayer.h"
#include "app/host/ThrowPlayer.h"
#include "app/host/TournamentAutoplay.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalLevelManager.h"

namespace host {

using Tolvan::ZovoDade::GameManager;
using Tolvan::ZovoDade::LevelManager;

namespace {

bool gameplayError(const std::string& text) {
    // A ball of the wrong colour in a basket is logged as an error by the game itself.
    return text.rfind("Out the net in multiColor level", 0) == 0;
}

// Every throw and what became of it, for looking into a level the autoplayer cannot win.
ThrowPlayer::Print traceTo(const AutoplayReport& report) {
    // Unset, empty or "0" gives a null printer. The other one refers to the report, which must
    // outlive it; report_ is declared before throws_ and so is destroyed after it.
    const char* trace = std::getenv("LOBSHOT_AUTOPLAY_TRACE");
    if (!trace || !*trace || std::string(trace) == "0") return nullptr;
    return [&report](const std::string& line) { report.print(line); };
}

}  // namespace

// Members are built in the header's order, so room_ exists by the time throws_ is given it. The
// tournament's callback captures this, which holds because the class can be neither copied nor
// moved.
Autoplayer::Autoplayer(Options options)
    : options_(options),
      report_(options.out),
      room_(std::make_unique<LockerRoomPlayer>(options.lockerVideoTurns)),
      throws_(std::make_unique<ThrowPlayer>(*room_, traceTo(report_))),
      flick_(std::make_unique<FlickPlayer>()),
      prizes_(std::make_unique<PrizeRoomPlayer>()),
      match_(std::make_unique<MatchAutoplay>()),
      tournament_(std::make_unique<TournamentAutoplay>(options.tournaments, [this](const std::string& line) { report_.print(line); })) {}
// Defined here because the unique_ptr members need the complete player types, which the header
// only forward declares.
Autoplayer::~Autoplayer() = default;

int Autoplayer::keysTapped() const { return room_->keysTapped(); }
int Autoplayer::lockersOpened() const { return room_->lockersOpened(); }
int Autoplayer::drumsPlayed() const { return prizes_->drumsPlayed(); }
int Autoplayer::cranesPlayed() const { return prizes_->cranesPlayed(); }

void Autoplayer::fail(const std::string& why) {
    // The first failure stands, so a follow-up cannot replace its cause.
    if (!failure_.empty()) return;
    std::string where = current_ ? "level id=" + std::to_string(current_->id) + " number=" + std::to_string(current_->number) + ": " : "";
    failure_ = where + why;
    report_.print("autoplay failed: " + failure_);
    done_ = true;
}

void Autoplayer::attach(engine::Engine& e) {
    attached_ = true;
    // The engine may outlive this player: the sink shares the tally rather than pointing at us.
    e.log().addSink([errors = errors_](const engine::LogLine& l) {
        if (l.level != engine::LogLevel::Error || gameplayError(l.text)) return;
        ++errors->lines;
        if (errors->first.empty()) errors->first = l.text.substr(0, l.text.find('\n'));
    });
    lastProgress_ = e.clock().unscaledTime;
}

bool Autoplayer::frame(engine::Engine& e) {
    if (done_) return true;
    if (!attached_) attach(e);
    const double now = e.clock().unscaledTime;
    // When the clock has not moved, the previous frame time is kept, 1/60 s at the start.
    if (now > lastTime_) frameTime_ = static_cast<float>(now - lastTime_);
    lastTime_ = now;
    auto& in = e.input();
    // The release takes a frame of its own: nothing is played and no limit is checked until the
    // next one.
    if (releasePending_) {
        in.pointerUp(pressAt_);
        releasePending_ = false;
        return false;
    }
    if (playTournament(e, now)) return done_;

    auto level = LevelManager::inst();
    // A different LevelManager marks a new scene. The attempt begins later, once the game is
    // Playing and the level settings exist.
    if (level && level.get() != levelSeen_.get()) {
        levelSeen_ = level;
        newScene_ = true;
        throws_->reset();
        endScreen_.reset();
    }
    // Without a GameManager the state reads as GameOver, which holds back a new attempt and ends a
    // running one that is not a climb as lost.
    const auto state = GameManager::Instance() ? GameManager::gameState() : GameManager::GameState::GameOver;
    if (newScene_ && level && state == GameManager::GameState::Playing && LocalLevelManager::inst()) beginAttempt(e);

    if (current_) {
        // A climb is won on its win panel while the game state stays Playing.
        const auto climbEnd = current_->climb ? ClimbPlayer::outcome() : std::nullopt;
        if (state == GameManager::GameState::Playing && !climbEnd) {
            if (!current_->climb) {
                play(e, now);
            } else if (climb_.play(e)) {
                lastProgress_ = now;
            }
        } else {
            throws_->end(e);
            // The climb's finger is lifted before the result is recorded. A climb's own outcome
            // decides first; otherwise only Win counts as won.
            climb_.release(e);
            endAttempt(climbEnd.value_or(state == GameManager::GameState::Win), now);
        }
    } else if (!records().empty() && !done_) {
        // Between levels, once one is on record, the run stands in a prize room, a locker room or
        // at an end screen. The end screen's buttons depend on how the last level went.
        if (PrizeRoomPlayer::inRoom()) {
            bool moved = false;
            if (prizes_->play(e, now, pressAt_, moved)) releasePending_ = true;
            if (moved) lastProgress_ = now;
        } else if (!LockerRoomPlayer::inRoom()) {
            if (endScreen_.moveOn(e, records().back().won, now, pressAt_)) releasePending_ = true;
        } else if (room_->playRoom(e, now, pressAt_)) releasePending_ = true, lastProgress_ = now;
    }

    if (!done_ && current_ && now - attemptStart_ > options_.levelLimit)
        fail("not over after " + AutoplayReport::fixed(options_.levelLimit, 0) + " s");
    if (!done_ && now - lastProgress_ > options_.idleLimit) {
        const char* what = current_ ? "no throw possible" : records().empty() ? "the game did not start" : "no way on from the end screen";
        fail(std::string(what) + " for " + AutoplayReport::fixed(options_.idleLimit, 0) + " s");
    }
    return done_;
}

void Autoplayer::beginAttempt(engine::Engine& e) {
    newScene_ = false;
    auto level = LevelManager::inst();
    auto settings = LocalLevelManager::inst();
    LevelRecord r;
    r.id = LevelManager::currentLevel();
    r.number = LevelManager::GlobalLevelCounter();
    r.ordinary = settings->isCupBasedLevel && settings->isNeedMainBall && !settings->isBonusLevel && !settings->isEndWithTimer &&
                 !settings->LastLevel && !settings->isZombieLevel;
    r.climb = ClimbPlayer::isClimb();
    climb_.reset();
    r.match = MatchAutoplay::inLevel();
    // allowedBalls stays 0 when the catalogue has no entry with this id.
    for (const auto& entry : level->levels)
        if (entry.id == r.id) r.allowedBalls = entry.balls + 1;
    current_ = r;
    // The route player goes before the flick player; with neither, play() falls back on throws_.
    route_ = RoutePlayer::plays(e) ? std::make_unique<RoutePlayer>() : nullptr;
    flickLevel_ = !route_ && FlickPlayer::plays(e);
    attemptStart_ = lastProgress_ = e.clock().unscaledTime;
    // Set once, at the first attempt. With no count asked for, starting at id 98 of 100 gives 3
    // levels.
    if (limit_ == 0) limit_ = options_.levels ? *options_.levels : std::max(1, level->MaxUniqeLevels - r.id + 1);
}

void Autoplayer::endAttempt(bool won, double now) {
    LevelRecord r = *current_;
    current_.reset();
    r.won = won;
    r.seconds = now - attemptStart_;
    // Lines logged since the last level ended, its end screen and this level's loading included.
    r.errors = errors_->lines;
    errors_->lines = 0;
    lastProgress_ = now;
    endScreen_.reset();
    report_.add(r);
    // current_ is put back for the moment so that fail() can name the level.
    if (r.errors) {
        current_ = r;
        fail(std::to_string(r.errors) + " error lines, the first: " + errors_->first);
        current_.reset();
        errors_->first.clear();
        return;
    }
    if (static_cast<int>(records().size()) >= limit_) done_ = true;
}

int Autoplayer::finish() {
    // Printed before the checks below, so a shortfall found there gets its own line after the
    // summary and shows in the exit code.
    report_.summary(lastTime_, failed());
    if (!failed() && options_.tournaments > 0 && !tournament_->done()) fail("the tournaments were not played");
    if (!failed() && options_.tournaments == 0 && static_cast<int>(records().size()) < limit_) {
        fail("the run ended after " + std::to_string(records().size()) + " of " + std::to_string(limit_) + " levels");
    }
    return failed() ? 1 : 0;
}

// The court and its results are the tournament player's; so is the way there, when asked for.
bool Autoplayer::playTournament(engine::Engine& e, double now) {
    // Returning false leaves the frame to the level logic. Away from the court, the tournament
    // keeps the frame only if it acted in it.
    const bool there = TournamentAutoplay::inTournament(e);
    if (!there && !tournament_->wanted()) return false;
    const bool acted = tournament_->frame(e, now);
    if (acted) lastProgress_ = now;
    if (!there && !acted) return false;
    // A level left for the court is no attempt of its own.
    current_.reset();
    newScene_ = false;
    // Finished tournaments end the run only when some were asked for.
    if (tournament_->done() && options_.tournaments > 0) done_ = true;
    if (!done_ && now - lastProgress_ > options_.idleLimit)
        fail("no swipe or press on the court for " + AutoplayReport::fixed(options_.idleLimit, 0) + " s");
    return true;
}

void Autoplayer::play(engine::Engine& e, double now) {
    if (MatchAutoplay::inLevel()) {
        if (match_->frame(e)) current_->balls += 1, lastProgress_ = now;
        return;
    }
    // Both players report a throw by returning true, which counts as a ball and as progress.
    if (route_ || flickLevel_) {
        if (route_ ? route_->frame(e, now) : flick_->frame(e, now)) {
            current_->balls += 1;
            lastProgress_ = now;
        }
        return;
    }
    // A tap is released at the next frame, but unlike a throw it does not put off the idle limit.
    const auto acts = throws_->frame(e, now, frameTime_, current_->id, pressAt_);
    if (acts.threw) current_->balls += 1, lastProgress_ = now;
    if (acts.tapped) releasePending_ = true;
}

}  // namespace host
