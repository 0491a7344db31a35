#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/host/TargetTracker.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace host {

class LockerRoomPlayer;

// The autoplayer's throws on the aimed controller's levels: it picks the next target still
// standing, drags the aim point to the throw that drops the ball on it and lets go, follows the
// flight, and learns from a miss.
class ThrowPlayer {
public:
    using Print = std::function<void(const std::string&)>;
    // Keys riding in the level are tapped through `keys`; every throw and what became of it goes
    // to `trace` when it is set.
    ThrowPlayer(LockerRoomPlayer& keys, Print trace) : keys_(keys), trace_(std::move(trace)) {}

    struct Acts {
        bool threw = false;   // a ball went off
        bool tapped = false;  // a key was tapped: the release goes at the next frame, through pressAt
    };
    // One frame of play on level `levelId`.
    Acts frame(engine::Engine& e, double now, float frameTime, int levelId, engine::Vec2& pressAt);
    // The level is over: the finger comes up and the last throw is judged.
    void end(engine::Engine& e);
    // A new level.
    void reset();

private:
    struct Shot {
        enum class Phase { Waiting, Down, Dragging, Released, Flying };
        Phase phase = Phase::Waiting;
        engine::Ref<engine::GameObject> ball;  // the ball being aimed or flown
        TargetTracker::Target* target = nullptr;
        engine::Vec3 from{0};     // the ball at the release
        engine::Vec3 aimed{0};    // the aim point at the release
        engine::Vec3 spot{0};     // where it should come down
        engine::Vec2 pointer{0};  // the finger
        double since = 0;
        int frames = 0;
        bool judged = true;
        bool deflected = false;
        bool crossed = false;
        engine::Vec3 crossing{0};
        engine::Vec3 last{0};
        int shortReleases = 0;
        int cupsBefore = 0;
        int depth = 0;  // the spot in the target's opening
    };

    // True when it tapped a key instead.
    bool aim(engine::Engine& e, double now, engine::Vec2& pressAt);
    // True on the frame the released ball went off.
    bool follow();
    void judge();
    // The aim point that brings the ball down on `t` when the finger lets go framesLeft frames on.
    std::optional<engine::Vec3> desiredAim(TargetTracker::Target& t, int framesLeft, int depthChoice) const;
    bool pathClear(engine::Engine& e, const TargetTracker::Target& t, const engine::Vec3& aim) const;

    LockerRoomPlayer& keys_;
    Print trace_;
    TargetTracker targets_;
    Shot shot_;
    float frameTime_ = 1.0f / 60.0f;
};

}  // namespace host
