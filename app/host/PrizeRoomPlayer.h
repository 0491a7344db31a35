#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class PrizeRoom;

namespace engine {
class Engine;
}

namespace host {

// The autoplayer's finger in the prize room: it shakes the drum, or tilts the crane's lever a
// while and presses its button, collects the prize from the reveal window and carries on.
class PrizeRoomPlayer {
public:
    // True when the prize room is open: the room has the finger this frame.
    static bool inRoom();
    // Acts for this frame; true when it pressed something (released at the next frame, through
    // pressAt). `progress` is set whenever the room moved on.
    bool play(engine::Engine& e, double now, engine::Vec2& pressAt, bool& progress);

    int drumsPlayed() const { return drums_; }
    int cranesPlayed() const { return cranes_; }

private:
    bool steer(engine::Engine& e, PrizeRoom& room, engine::Vec2& pressAt);
    bool tapWorld(engine::Engine& e, const engine::Vec3& where, engine::Vec2& pressAt);

    engine::Ref<PrizeRoom> visit_;
    bool engaged_ = false;
    int dragFrame_ = -1;  // frames into the lever drag; -1 before it
    engine::Vec2 finger_{0}, step_{0};
    double lastPress_ = -1;
    int drums_ = 0;
    int cranes_ = 0;
};

}  // namespace host
