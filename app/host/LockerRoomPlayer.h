#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class LockerSceneManager;

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace host {

// The autoplayer's finger for keys and the locker room: it taps a key riding in a level between
// throws, and in the room opens three lockers, takes as many video turns as it is told (none
// unless asked) and leaves.
class LockerRoomPlayer {
public:
    explicit LockerRoomPlayer(int videoTurns = 0) : videoTurns_(videoTurns) {}
    // True when the locker room is open: the room has the finger this frame.
    static bool inRoom();
    // Presses what the room needs next; true when it pressed something (the release goes at the
    // next frame, through pressAt).
    bool playRoom(engine::Engine& e, double now, engine::Vec2& pressAt);
    // Taps the first key on screen that is still to collect; true when it did.
    bool tapKey(engine::Engine& e, engine::Vec2& pressAt);

    int keysTapped() const { return keysTapped_; }
    int lockersOpened() const { return lockersOpened_; }

private:
    static bool tapWorld(engine::Engine& e, const engine::GameObject& g, engine::Vec2& pressAt);

    bool pressIfReady(engine::Engine& e, const char* path, engine::Vec2& pressAt);

    engine::Ref<LockerSceneManager> visit_;  // the room being played
    int videoTurns_ = 0;
    int videoTurnsTaken_ = 0;
    int turnEnds_ = 3;  // lockers open when this turn is over
    double lastPress_ = -1;
    int keysTapped_ = 0;
    int lockersOpened_ = 0;
};

}  // namespace host
