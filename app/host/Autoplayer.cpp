#include "app/host/Autoplayer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/host/Bouncers.h"
#include "app/host/FlickPlayer.h"
#include "app/host/InputScript.h"
#include "app/host/LockerRoomPlayer.h"
#include "app/host/PrizeRoomPlayer.h"
#include "app/host/TargetSpot.h"
#include "app/host/MatchAutoplay.h"
#include "app/host/TournamentAutoplay.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BallHolderValues.h"
#include "game/core/Cup.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalLevelManager.h"
#include "game/core/SetUpLoadedLevel.h"
#include "game/core/Tags.h"
#include "game/core/UIManager.h"
#include "game/shooting/LaunchData.h"
#include "game/shooting/NewBallController2.h"

namespace host {

using engine::Vec2;
using engine::Vec3;
using Tolvan::ZovoDade::Cup;
using Tolvan::ZovoDade::GameManager;
using Tolvan::ZovoDade::LevelManager;
using Tolvan::ZovoDade::UIManager;

namespace {

struct Flight {
    Vec3 landing;
    float time;
};

// The controller's throw at `aim`, followed down to height y.
std::optional<Flight> flightTo(const Vec3& ball, const Vec3& aim, float y, float gravity) {
    const Vec3 v = LaunchData::aimedAt(ball, aim, gravity).initialVelocity;
    const auto t = LaunchData::timeDownTo(ball, v, gravity, y);
    if (!t) return std::nullopt;
    return Flight{LaunchData::pointAt(ball, v, gravity, *t), *t};
}

Vec2 flat(const Vec3& v) { return {v.x, v.z}; }

// How well a button moves the run on from an end screen: lower is better, -1 not at all.
int preference(const engine::Button& b, bool won) {
    static const std::array<const char*, 4> winning = {"Continue", "NextGame", "NextLevel", "SkipLevel_LoadNextLevel"};
    static const std::array<const char*, 7> losing = {"Replay",      "RestartGame",    "RestartGameButton",      "RestartLevel",
                                                      "SkipWithAds", "SkipLevelByAds", "SkipLevel_LoadNextLevel"};
    int best = -1;
    auto consider = [&](const auto& names) {
        for (const auto& binding : b.onClick.bindings)
            for (int i = 0; i < static_cast<int>(names.size()); ++i)
                if (binding.method == names[i] && (best < 0 || i < best)) best = i;
    };
    if (won) {
        consider(winning);
    } else {
        consider(losing);
    }
    return best;
}

bool inside(const engine::GameObject& g, const engine::GameObject& root) {
    for (const engine::Transform* t = &g.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

bool named(const engine::GameObject& g, std::string_view word) {
    std::string n = g.name();
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return n.find(word) != std::string::npos;
}

// The way past something covering the screen (a full-screen ad, the reward wheel): its close
// button, else the buttons that play it out, never the ones that ask for a video; -1: none.
int coverPreference(const engine::Button& b) {
    if (named(b.gameObject(), "close")) return 0;
    static const std::array<const char*, 4> ways = {"LoseIt", "Spin", "Continue", "OnClose"};
    int best = -1;
    for (const auto& binding : b.onClick.bindings)
        for (int i = 0; i < static_cast<int>(ways.size()); ++i)
            if (binding.method == ways[i] && (best < 0 || i + 1 < best)) best = i + 1;
    return best;
}

// What a finger on `button` really presses: the button itself, or the way past whatever covers
// it; null while there is none yet (an ad that cannot be closed, a wheel still turning).
engine::Button* reachable(engine::Engine& e, engine::Button& button) {
    auto* rt = button.gameObject().getComponent<engine::RectTransform>();
    if (!rt) return nullptr;
    auto& ui = e.system<engine::UiSystem>();
    ui.refresh();
    engine::Component* front = ui.pick(ui.screenRect(*rt).center());
    if (!front || inside(front->gameObject(), button.gameObject())) return &button;
    // The cover: the outermost object above the front element that does not hold the button.
    engine::Transform* cover = &front->gameObject().transform();
    while (cover->parent() && !inside(button.gameObject(), cover->parent()->gameObject())) cover = cover->parent();
    engine::Button* best = nullptr;
    int bestScore = -1;
    for (auto* b : cover->gameObject().getComponentsInChildren<engine::Button>()) {
        const int score = b->isInteractable() ? coverPreference(*b) : -1;
        if (score >= 0 && (bestScore < 0 || score < bestScore)) best = b, bestScore = score;
    }
    return best;
}

// A place for the finger to go down and come up that presses no interface element.
engine::Vec2 clearOfInterface(engine::Engine& e, engine::Vec2 start, engine::Vec2 drag) {
    auto& ui = e.system<engine::UiSystem>();
    ui.refresh();
    const engine::Vec2 screen(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()));
    const engine::Vec2 lo(20), hi = screen - engine::Vec2(20);
    for (int i = 0; i < 24; ++i) {
        // Try the middle first, then further up and down the screen.
        const int rows = (i + 1) / 2;
        const float shift = static_cast<float>(rows) * 70.0f * (i % 2 ? 1.0f : -1.0f);
        const engine::Vec2 p = glm::clamp(start + engine::Vec2(0, shift), lo, hi);
        if (!ui.pick(p) && !ui.pick(glm::clamp(p + drag, lo, hi))) return p;
    }
    return glm::clamp(start, lo, hi);
}

bool gameplayError(const std::string& text) {
    // A ball of the wrong colour in a basket is logged as an error by the game itself.
    return text.rfind("Out the net in multiColor level", 0) == 0;
}

std::string fixed(double v, int digits) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << v;
    return s.str();
}

}  // namespace

// What throws at one target taught, kept over retries of its level.
struct Autoplayer::Lesson {
    Vec2 correction{0};
    int misses = 0;
    int blocked = 0;  // throws that met something else before coming down
};

// A target of the level as the player sees it over time.
struct Autoplayer::Target {
    engine::Ref<Cup> cup;
    std::vector<Shape> shapes;
    Lesson* lesson = nullptr;
    Vec3 spot{0};
    Vec2 half{0};
    Vec3 velocity{0};
    Vec3 lo{1e9f}, hi{-1e9f};
    std::array<int, 3> reversals{};
    double seen = -1;
    bool unreachable = false;  // no arc within the aim bounds comes down on it
    std::string name;

    bool moving() const { return glm::length(velocity) > 0.05f; }

    // Where the spot will be after `ahead` seconds: onward at its speed, turning back at the ends
    // of the range it has been seen to cover.
    Vec3 predict(float ahead) const {
        Vec3 p = spot + velocity * ahead;
        for (int a = 0; a < 3; ++a) {
            const float span = hi[a] - lo[a];
            if (reversals[a] == 0 || span < 0.05f) continue;
            float u = std::fmod(p[a] - lo[a], 2 * span);
            if (u < 0) u += 2 * span;
            p[a] = lo[a] + (u > span ? 2 * span - u : u);
        }
        return p;
    }

    // Where in its opening to bring the ball down: the middle, or further in along the throw, or
    // nearer, as a fraction of the opening.
    static constexpr std::array<float, 4> kDepths = {0, 0.5f, 0.8f, -0.5f};
    Vec3 aimedSpot(float ahead, const Vec3& ball, int depth) const {
        Vec3 p = predict(ahead);
        const Vec2 toward = flat(p) - flat(ball);
        if (glm::length(toward) > 1e-4f) {
            const Vec2 dir = glm::normalize(toward);
            const float reach = std::abs(dir.x) * half.x + std::abs(dir.y) * half.y;
            const Vec2 shift = dir * (kDepths[static_cast<std::size_t>(depth) % kDepths.size()] * reach) + lesson->correction;
            p.x += shift.x;
            p.z += shift.y;
        }
        return p;
    }
};

struct Autoplayer::Shot {
    enum class Phase { Waiting, Down, Dragging, Released, Flying };
    Phase phase = Phase::Waiting;
    engine::Ref<engine::GameObject> ball;  // the ball being aimed or flown
    Target* target = nullptr;
    Vec3 from{0};     // the ball at the release
    Vec3 aimed{0};    // the aim point at the release
    Vec3 spot{0};     // where it should come down
    Vec2 pointer{0};  // the finger
    double since = 0;
    int frames = 0;
    bool judged = true;
    bool deflected = false;
    bool crossed = false;
    Vec3 crossing{0};
    Vec3 last{0};
    int shortReleases = 0;
    int cupsBefore = 0;
    int depth = 0;  // the spot in the target's opening
};

Autoplayer::Autoplayer(Options options)
    : options_(options),
      flick_(std::make_unique<FlickPlayer>()),
      shot_(std::make_unique<Shot>()),
      room_(std::make_unique<LockerRoomPlayer>(options.lockerVideoTurns)),
      prizes_(std::make_unique<PrizeRoomPlayer>()),
      match_(std::make_unique<MatchAutoplay>()),
      tournament_(std::make_unique<TournamentAutoplay>(options.tournaments, [this](const std::string& line) { print(line); })) {
    // Every throw and what became of it, for looking into a level the autoplayer cannot win.
    const char* trace = std::getenv("LOBSHOT_AUTOPLAY_TRACE");
    trace_ = trace && *trace && std::string(trace) != "0";
}
Autoplayer::~Autoplayer() = default;

int Autoplayer::keysTapped() const { return room_->keysTapped(); }
int Autoplayer::lockersOpened() const { return room_->lockersOpened(); }
int Autoplayer::drumsPlayed() const { return prizes_->drumsPlayed(); }
int Autoplayer::cranesPlayed() const { return prizes_->cranesPlayed(); }

std::optional<Vec3> Autoplayer::landingFor(const Vec3& ball, const Vec3& aim, float y, float gravity) {
    auto f = flightTo(ball, aim, y, gravity);
    if (!f) return std::nullopt;
    return f->landing;
}

std::optional<Vec3> Autoplayer::aimPointFor(const Vec3& ball, const Vec3& target, float aimY, float gravity) {
    const Vec2 toward = flat(target) - flat(ball);
    const float distance = glm::length(toward);
    if (distance < 1e-4f) return std::nullopt;
    const Vec2 dir = toward / distance;
    auto aimAt = [&](float d) { return Vec3(ball.x + dir.x * d, aimY, ball.z + dir.y * d); };
    // How far along the aim direction the throw at distance d comes down through the target's height.
    auto reach = [&](float d) -> std::optional<float> {
        auto f = flightTo(ball, aimAt(d), target.y, gravity);
        if (!f) return std::nullopt;
        return glm::dot(flat(f->landing) - flat(ball), dir);
    };
    float lo = 1e-3f, hi = 40;
    auto far = reach(hi);
    if (!far || *far < distance) return std::nullopt;
    for (int i = 0; i < 32; ++i) {
        const float mid = (lo + hi) / 2;
        auto r = reach(mid);
        if (!r || *r < distance) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    if (!reach(hi)) return std::nullopt;
    return aimAt(hi);
}

void Autoplayer::print(const std::string& line) {
    std::ostream& out = options_.out ? *options_.out : std::cout;
    out << line << std::endl;
}

void Autoplayer::fail(const std::string& why) {
    if (!failure_.empty()) return;
    std::string where = current_ ? "level id=" + std::to_string(current_->id) + " number=" + std::to_string(current_->number) + ": " : "";
    failure_ = where + why;
    print("autoplay failed: " + failure_);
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
    if (now > lastTime_) frameTime_ = static_cast<float>(now - lastTime_);
    lastTime_ = now;
    auto& in = e.input();
    if (releasePending_) {
        in.pointerUp(pressAt_);
        releasePending_ = false;
        return false;
    }
    if (playTournament(e, now)) return done_;

    auto level = LevelManager::inst();
    if (level && level.get() != levelSeen_.get()) {
        levelSeen_ = level;
        newScene_ = true;
        targets_.clear();
        *shot_ = Shot{};
        endSeen_ = -1;
    }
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
            if (shot_->phase == Shot::Phase::Down || shot_->phase == Shot::Phase::Dragging) in.pointerUp(shot_->pointer);
            climb_.release(e);
            judge(e);
            endAttempt(climbEnd.value_or(state == GameManager::GameState::Win), now);
        }
    } else if (!records_.empty() && !done_) {
        if (PrizeRoomPlayer::inRoom()) {
            bool moved = false;
            if (prizes_->play(e, now, pressAt_, moved)) releasePending_ = true;
            if (moved) lastProgress_ = now;
        } else if (!LockerRoomPlayer::inRoom()) moveOn(e, records_.back().won, now);
        else if (room_->playRoom(e, now, pressAt_)) releasePending_ = true, lastProgress_ = now;
    }

    if (!done_ && current_ && now - attemptStart_ > options_.levelLimit) fail("not over after " + fixed(options_.levelLimit, 0) + " s");
    if (!done_ && now - lastProgress_ > options_.idleLimit) {
        const char* what = current_ ? "no throw possible" : records_.empty() ? "the game did not start" : "no way on from the end screen";
        fail(std::string(what) + " for " + fixed(options_.idleLimit, 0) + " s");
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
    for (const auto& entry : level->levels)
        if (entry.id == r.id) r.allowedBalls = entry.balls + 1;
    current_ = r;
    flickLevel_ = FlickPlayer::plays(e);
    attemptStart_ = lastProgress_ = e.clock().unscaledTime;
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
    records_.push_back(r);
    lastProgress_ = now;
    endSeen_ = -1;
    print("level id=" + std::to_string(r.id) + " number=" + std::to_string(r.number) + " " + (won ? "won" : "lost") +
          " balls=" + std::to_string(r.balls) + "/" + std::to_string(r.allowedBalls) + " seconds=" + fixed(r.seconds, 2) +
          (r.match      ? " match"
           : r.ordinary ? ""
           : r.climb    ? " climb"
                        : " special") +
          (r.errors ? " errors=" + std::to_string(r.errors) : ""));
    if (r.errors) {
        current_ = r;
        fail(std::to_string(r.errors) + " error lines, the first: " + errors_->first);
        current_.reset();
        errors_->first.clear();
        return;
    }
    if (static_cast<int>(records_.size()) >= limit_) done_ = true;
}

int Autoplayer::finish() {
    int won = 0, lost = 0, balls = 0;
    double seconds = 0;
    for (const auto& r : records_) {
        (r.won ? won : lost) += 1;
        balls += r.balls;
        seconds += r.seconds;
    }
    print("autoplay: " + std::to_string(records_.size()) + " levels, " + std::to_string(won) + " won, " + std::to_string(lost) + " lost, " +
          std::to_string(balls) + " balls, " + fixed(seconds, 1) + " simulated seconds of play, " + fixed(lastTime_, 1) + " in all" +
          (failed() ? ", FAILED" : ""));
    if (!failed() && options_.tournaments > 0 && !tournament_->done()) fail("the tournaments were not played");
    if (!failed() && options_.tournaments == 0 && static_cast<int>(records_.size()) < limit_) {
        fail("the run ended after " + std::to_string(records_.size()) + " of " + std::to_string(limit_) + " levels");
    }
    return failed() ? 1 : 0;
}

// The court and its results are the tournament player's; so is the way there, when asked for.
bool Autoplayer::playTournament(engine::Engine& e, double now) {
    const bool there = TournamentAutoplay::inTournament(e);
    if (!there && !tournament_->wanted()) return false;
    const bool acted = tournament_->frame(e, now);
    if (acted) lastProgress_ = now;
    if (!there && !acted) return false;
    // A level left for the court is no attempt of its own.
    current_.reset();
    newScene_ = false;
    if (tournament_->done() && options_.tournaments > 0) done_ = true;
    if (!done_ && now - lastProgress_ > options_.idleLimit)
        fail("no swipe or press on the court for " + fixed(options_.idleLimit, 0) + " s");
    return true;
}

void Autoplayer::observeTargets(engine::Engine& e, double now) {
    // The level's targets are looked up now and then (they come with the level and go when hit);
    // where they stand, every frame.
    if (targets_.empty() || now - targetsFound_ > 0.5) {
        targetsFound_ = now;
        bouncers_ = findBouncers(e);
        for (auto* cup : e.findObjectsOfType<Cup>()) {
            auto it = std::find_if(targets_.begin(), targets_.end(), [&](const auto& t) { return t->cup.get() == cup; });
            if (it == targets_.end()) {
                auto t = std::make_unique<Target>();
                t->cup = cup;
                t->name = cup->gameObject().name();
                targets_.push_back(std::move(t));
                it = targets_.end() - 1;
            }
            Target& t = **it;
            t.shapes.clear();
            for (auto* c : cup->gameObject().getComponentsInChildren<engine::Collider>()) t.shapes.push_back(shapeOf(*c));
            if (t.lesson) continue;
            // A retry of the level meets the same target where it stood before.
            const Vec3 at = glm::round(spotOf(*cup, t.shapes).point * 10.0f);
            const std::string key = std::to_string(current_ ? current_->id : 0) + "/" + cup->gameObject().path() + "@" +
                                    std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z);
            auto& lesson = lessons_[key];
            if (!lesson) lesson = std::make_unique<Lesson>();
            t.lesson = lesson.get();
        }
    }
    for (auto& target : targets_) {
        Target& t = *target;
        Cup* cup = t.cup.get();
        if (!cup) continue;
        const Spot found = spotOf(*cup, t.shapes);
        // A target behind a bouncer is reached through the bouncer.
        const Vec3 spot = bouncerSpotFor(bouncers_, found.point).value_or(found.point);
        t.half = found.half;
        if (t.seen >= 0 && now > t.seen) {
            const Vec3 v = (spot - t.spot) / static_cast<float>(now - t.seen);
            for (int a = 0; a < 3; ++a)
                if (std::abs(t.velocity[a]) > 0.05f && std::abs(v[a]) > 0.05f && (t.velocity[a] > 0) != (v[a] > 0)) ++t.reversals[a];
            t.velocity = glm::length(v - t.velocity) > 2.0f ? v : t.velocity * 0.5f + v * 0.5f;
        }
        t.lo = glm::min(t.lo, spot);
        t.hi = glm::max(t.hi, spot);
        t.spot = spot;
        t.seen = now;
    }
}

Autoplayer::Target* Autoplayer::chooseTarget(engine::Engine& e, const std::string& ballTag) {
    const bool coloured = SetUpLoadedLevel::active() != nullptr;
    int colour = -1;
    for (int k = 0; k <= 3 && coloured; ++k)
        if (Tags::contains(ballTag, Tags::colored(Tags::Ball, k))) colour = k;
    const Vec3 ball = NewBallController2::inst()->boundBall()->position();
    Target* best = nullptr;
    // Nearest first; those that were missed, or had something in the way, later.
    auto score = [&](const Target& t) {
        return static_cast<float>(t.lesson->blocked * 3 + t.lesson->misses) * 100.0f + glm::distance(flat(t.spot), flat(ball));
    };
    for (auto& t : targets_) {
        Cup* cup = t->cup.get();
        if (!cup || t->unreachable || cup->counted() || cup->gameObject().destroyPending() || !cup->isActiveAndEnabled()) continue;
        if (coloured && (colour < 0 || !Tags::contains(cup->tag(), Tags::colored(Tags::Basket, colour)))) continue;
        if (!best || score(*t) < score(*best)) best = t.get();
    }
    (void)e;
    return best;
}

std::optional<Vec3> Autoplayer::desiredAim(engine::Engine& e, Target& t, double now, int framesLeft, int depthChoice) {
    auto c = NewBallController2::inst();
    const Vec3 ball = c->boundBall()->position();
    const float aimY = c->target->position().y;
    const float depth = NewBallController2::DepthLimit();
    (void)e;
    (void)now;
    // The ball needs the drag, one frame for the release and its flight: lead a moving target.
    float ahead = static_cast<float>(framesLeft + 1) * frameTime_;
    std::optional<Vec3> aim;
    for (int i = 0; i < (t.moving() ? 4 : 1); ++i) {
        const Vec3 spot = t.aimedSpot(ahead, ball, depthChoice);
        aim = aimPointFor(ball, spot, aimY, c->gravity);
        if (!aim) return std::nullopt;
        auto f = flightTo(ball, *aim, spot.y, c->gravity);
        if (!f) return std::nullopt;
        ahead = static_cast<float>(framesLeft + 1) * frameTime_ + f->time;
    }
    // Stay inside the bounds the controller keeps the aim point in.
    aim->x = std::clamp(aim->x, -NewBallController2::kSideLimit + 0.01f, NewBallController2::kSideLimit - 0.01f);
    aim->z = std::min(aim->z, depth - 0.01f);
    return aim;
}

bool Autoplayer::pathClear(engine::Engine& e, const Target& t, const Vec3& aim) const {
    auto c = NewBallController2::inst();
    auto* body = c->boundBall();
    const Vec3 from = body->position();
    const Vec3 v = LaunchData::aimedAt(from, aim, c->gravity).initialVelocity;
    auto& world = e.system<engine::PhysicsWorld>();
    const float radius = 0.2f;
    // Along the throw until it comes down into the target's opening; the target's own walls and
    // the ball do not count.
    for (float time = 0.02f; time < 4; time += 0.02f) {
        const Vec3 p = LaunchData::pointAt(from, v, c->gravity, time);
        if (v.y + c->gravity * time < 0 && p.y < t.spot.y + radius) return true;
        for (auto* hit : world.overlapSphere(p, radius, false)) {
            if (hit->attachedRigidbody() == body) continue;
            if (t.cup && inside(hit->gameObject(), t.cup->gameObject())) continue;
            return false;
        }
    }
    return true;
}

void Autoplayer::play(engine::Engine& e, double now) {
    if (MatchAutoplay::inLevel()) {
        if (match_->frame(e)) current_->balls += 1, lastProgress_ = now;
        return;
    }
    if (flickLevel_) {
        if (flick_->frame(e, now)) {
            if (current_) current_->balls += 1;
            lastProgress_ = now;
        }
        return;
    }
    auto c = NewBallController2::inst();
    observeTargets(e, now);
    if (shot_->phase == Shot::Phase::Released || shot_->phase == Shot::Phase::Flying) follow(e, now);
    if (!c || !c->startEnded() || !c->target) return;
    if (shot_->phase == Shot::Phase::Released) return;
    aim(e, now);
}

void Autoplayer::aim(engine::Engine& e, double now) {
    auto c = NewBallController2::inst();
    auto& in = e.input();
    Shot& s = *shot_;
    engine::GameObject* held = c->ballManagerContainer.get();
    auto* holder = held ? held->getComponent<BallHolderValues>() : nullptr;
    const bool ready = holder && holder->isReady && c->boundBall() && !held->destroyPending();

    if (s.phase == Shot::Phase::Flying || s.phase == Shot::Phase::Waiting) {
        if (!ready) return;
        if (s.ball.get() != held) {
            // A fresh ball: the last throw is over, whatever became of its ball.
            judge(e);
            s.ball = held;
            s.phase = Shot::Phase::Waiting;
            s.since = now;
            s.shortReleases = 0;
        }
        if (now - s.since < 0.25) return;  // let the hand-over settle
        if (room_->tapKey(e, pressAt_)) {  // a key on a basket first: a tap does not throw
            releasePending_ = true;
            s.since = now;
            return;
        }
        Target* t = chooseTarget(e, held->tag());
        if (!t) return;
        // The first spot in the opening whose arc meets nothing on the way, starting after the
        // ones that met something before; the first of them when none is clear.
        std::optional<Vec3> want;
        for (int i = 0; i < static_cast<int>(Target::kDepths.size()); ++i) {
            const int depth = t->lesson->blocked + i;
            auto aim = desiredAim(e, *t, now, 12, depth);
            if (!aim) continue;
            if (!want) want = aim, s.depth = depth;
            if (pathClear(e, *t, *aim)) {
                want = aim, s.depth = depth;
                break;
            }
        }
        if (!want) {
            t->unreachable = true;
            return;
        }
        const Vec3 from = c->target->position();
        const Vec2 drag = (flat(*want) - flat(from)) * kPixelsPerUnit;
        const Vec2 screen(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()));
        s.pointer = clearOfInterface(e, screen * 0.5f - drag * 0.5f, drag);
        s.target = t;
        s.phase = Shot::Phase::Down;
        s.frames = 0;
        in.pointerDown(s.pointer);
        return;
    }

    if (!ready || s.ball.get() != held) {
        // The ball went away under the finger.
        in.pointerUp(s.pointer);
        s.phase = Shot::Phase::Waiting;
        return;
    }
    ++s.frames;
    auto* t = s.target;
    const Vec3 current = c->target->position();
    const Vec2 left = t ? flat(desiredAim(e, *t, now, 2, s.depth).value_or(current)) - flat(current) : Vec2(0);
    const float leftPixels = glm::length(left) * kPixelsPerUnit;
    if (s.phase == Shot::Phase::Down || (leftPixels > 0.25f && s.frames < 240)) {
        s.phase = Shot::Phase::Dragging;
        Vec2 step = left * kPixelsPerUnit;
        if (leftPixels > kMaxStepPixels) step *= kMaxStepPixels / leftPixels;
        if (leftPixels <= 0.25f) step = Vec2(0);
        s.pointer += step;
        in.pointerMove(s.pointer);
        return;
    }
    s.from = c->boundBall()->position();
    s.aimed = current;
    s.spot = t ? t->predict(0) : current;
    if (t) {
        if (auto f = flightTo(s.from, s.aimed, t->spot.y, c->gravity))
            s.spot = f->landing - Vec3(t->lesson->correction.x, 0, t->lesson->correction.y);
    }
    s.cupsBefore = GameManager::Instance()->CupsLeft();
    in.pointerUp(s.pointer);
    s.phase = Shot::Phase::Released;
    s.since = now;
}

void Autoplayer::follow(engine::Engine& e, double now) {
    Shot& s = *shot_;
    auto* ball = s.ball.get();
    auto* holder = ball ? ball->getComponent<BallHolderValues>() : nullptr;
    if (s.phase == Shot::Phase::Released) {
        if (holder && holder->isReady) {
            // Too short a drag: the controller kept the ball.
            s.phase = Shot::Phase::Waiting;
            if (++s.shortReleases > 2 && s.target) s.target->unreachable = true;
            return;
        }
        s.phase = Shot::Phase::Flying;
        s.judged = false;
        s.deflected = s.crossed = false;
        s.last = s.from;
        if (current_) current_->balls += 1;
        lastProgress_ = now;
        return;
    }
    if (!ball || s.crossed || s.deflected) return;
    // Compare the flight with the arc it was thrown on, by distance along the throw.
    auto c = NewBallController2::inst();
    const Vec3 p = ball->transform().position();
    const Vec3 v = LaunchData::aimedAt(s.from, s.aimed, c->gravity).initialVelocity;
    const Vec2 dir = glm::length(flat(v)) > 1e-4f ? glm::normalize(flat(v)) : Vec2(0, 1);
    const float along = glm::dot(flat(p) - flat(s.from), dir);
    const float t = along / std::max(glm::length(flat(v)), 1e-4f);
    const Vec3 expected = LaunchData::pointAt(s.from, v, c->gravity, t);
    if (glm::distance(expected, p) > 0.15f) {
        s.deflected = true;
        s.crossing = p;
        return;
    }
    if (p.y < s.spot.y && s.last.y >= s.spot.y && p.y < s.last.y) {
        const float k = (s.last.y - s.spot.y) / (s.last.y - p.y);
        s.crossing = s.last + (p - s.last) * k;
        s.crossed = true;
    }
    s.last = p;
    (void)e;
}

void Autoplayer::judge(engine::Engine& e) {
    Shot& s = *shot_;
    if (s.judged) return;
    s.judged = true;
    Target* t = s.target;
    if (!t) return;
    // Counted, gone (a plain cup, a can), or about to go; a can counts when knocked and goes a
    // second later.
    auto gm = GameManager::Instance();
    const bool knocked = t->cup && t->cup->tag() == Tags::CanOfBalls && gm && gm->CupsLeft() < s.cupsBefore;
    const bool hit = !t->cup || t->cup->counted() || t->cup->gameObject().destroyPending() || knocked;
    if (trace_) {
        auto at = [](const Vec3& p) { return "(" + fixed(p.x, 2) + ", " + fixed(p.y, 2) + ", " + fixed(p.z, 2) + ")"; };
        std::string what = hit           ? "hit"
                           : s.crossed   ? "missed by " + fixed(glm::distance(flat(s.crossing), flat(s.spot)), 2)
                           : s.deflected ? "met something at " + at(s.crossing)
                                         : "lost";
        print("  throw at " + t->name + " spot (" + fixed(s.spot.x, 2) + ", " + fixed(s.spot.y, 2) + ", " + fixed(s.spot.z, 2) +
              "): " + what);
    }
    if (hit) return;
    Lesson& l = *t->lesson;
    l.misses += 1;
    if (s.deflected && !s.crossed) {
        l.blocked += 1;
        return;
    }
    if (!s.crossed || t->moving()) return;
    // Aim off by what the ball missed by, a little less to settle rather than swing.
    const Vec2 miss = flat(s.crossing) - flat(s.spot);
    l.correction -= miss * 0.8f;
    if (glm::length(l.correction) > 1.5f) l.correction *= 1.5f / glm::length(l.correction);
    (void)e;
}

void Autoplayer::moveOn(engine::Engine& e, bool won, double now) {
    auto ui = UIManager::inst();
    if (!ui) return;
    engine::GameObject* panel = won ? ui->gameWinUI.get() : ui->gameOverUI.get();
    if (!panel || !panel->activeInHierarchy()) return;
    if (endSeen_ < 0) endSeen_ = now;
    if (now - lastPress_ < 1.0) return;
    // The lose screen brings its replay button two seconds after it opens.
    if (!won && now - endSeen_ < 2.5) return;
    engine::Button* best = nullptr;
    int bestScore = -1;
    for (auto* b : panel->getComponentsInChildren<engine::Button>()) {
        if (!b->isInteractable()) continue;
        const int score = preference(*b, won);
        if (score >= 0 && (bestScore < 0 || score < bestScore)) best = b, bestScore = score;
    }
    if (!best) return;
    engine::Button* press = reachable(e, *best);
    if (!press) return;
    lastPress_ = now;
    if (pressObject(e, press->gameObject().path(), &pressAt_)) releasePending_ = true;
}

}  // namespace host
