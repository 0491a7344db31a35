/*
 * Plays a visit to the prize room through the pointer alone, one small move per call to play. A
 * lever drag under way goes first; otherwise play tries the reveal window, the continue button,
 * then the drum or the crane. The drag lives across calls in dragFrame_, finger_ and step_, and
 * steer ends it with a press on the crane's button. engaged_ limits a visit to one go.
 */
#include "app/host/PrizeRoomPlayer.h"

#include "app/host/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/minigames/ClawCrane.h"
#include "game/minigames/ClawCraneButton.h"
#include "game/minigames/Lever.h"
#include "game/minigames/PrizeRoom.h"
#include "game/minigames/RewardWindow.h"
#include "game/minigames/SlotMachine.h"

namespace host {

namespace {
constexpr double kBetweenPresses = 0.4;
constexpr int kDragFrames = 18;  // a drag to tilt the lever
constexpr int kHoldFrames = 30;  // then held there while the claw travels
}  // namespace

bool PrizeRoomPlayer::inRoom() { return static_cast<bool>(PrizeRoom::inst()); }

bool PrizeRoomPlayer::tapWorld(engine::Engine& e, const engine::Vec3& where, engine::Vec2& pressAt) {
    auto* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vec3 p = camera->worldToScreenPoint(where);
    // A point behind the camera has no usable screen position.
    if (p.z <= 0) return false;
    pressAt = {p.x, p.y};
    e.input().pointerDown(pressAt);
    return true;
}

bool PrizeRoomPlayer::play(engine::Engine& e, double now, engine::Vec2& pressAt, bool& progress) {
    auto room = PrizeRoom::inst();
    if (!room) return false;
    if (room.get() != visit_.get()) {
        visit_ = room;
        engaged_ = false;
        dragFrame_ = -1;
    }
    if (dragFrame_ >= 0) {
        progress = true;
        return steer(e, *room, pressAt);
    }
    if (now - lastPress_ < kBetweenPresses) return false;
    auto pressed = [&](bool did) {
        // Only a press that worked starts the 0.4 second wait; a failed one is tried again on the
        // next call.
        if (did) lastPress_ = now, progress = true;
        return did;
    };
    auto& window = *room->rewardWindow;
    if (window.showing()) return !window.revealing() && pressed(pressObject(e, "PrizeCanvas/RewardWindowUI/Panel/Collect", &pressAt));
    if (room->continueButton->activeInHierarchy()) return pressed(pressObject(e, "PrizeCanvas/ContinueButton", &pressAt));
    if (room->spent() || engaged_) return false;
    if (room->usesDrum()) {
        if (!pressed(pressObject(e, "PrizeCanvas/ShakeButton", &pressAt))) return false;
        engaged_ = true;
        ++drums_;
        return true;
    }
    // The lever first: down on its knob, a drag sideways and in depth, held a moment.
    auto& lever = room->crane->lever->transform();
    // The spot goes to finger_, not pressAt, and play returns false, so the pointer stays down
    // until steer lifts it.
    if (!tapWorld(e, lever.position() + lever.up() * 0.4f, finger_)) return false;
    // Fixed for the whole drag: 18 steps of at most 7 by 5 carry the finger up to 126 by 90.
    step_ = engine::Vec2(engine::Random::Range(-1.0f, 1.0f) * 7, engine::Random::Range(-1.0f, 1.0f) * 5);
    dragFrame_ = 0;
    progress = true;
    return false;
}

bool PrizeRoomPlayer::steer(engine::Engine& e, PrizeRoom& room, engine::Vec2& pressAt) {
    ++dragFrame_;
    if (dragFrame_ <= kDragFrames) {
        finger_ += step_;
        e.input().pointerMove(finger_);
        return false;
    }
    if (dragFrame_ < kDragFrames + kHoldFrames) {
        e.input().pointerMove(finger_);
        return false;
    }
    // Frames 1 to 18 move, 19 to 47 hold, 48 lifts and 49 presses the button, so the lever is
    // released before the next pointerDown.
    if (dragFrame_ == kDragFrames + kHoldFrames) {
        e.input().pointerUp(finger_);
        return false;
    }
    dragFrame_ = -1;
    engaged_ = true;
    ++cranes_;
    return tapWorld(e, room.crane->moveDownButton->transform().position(), pressAt);
}

}  // namespace host
