/*
 * Decides, one press at a time, what to tap for keys in a level and inside the locker room. Each
 * press only puts the pointer down and hands its position back through pressAt; the caller has to
 * release it there. In the room, a video panel comes first, then the prize panel, then the
 * lockers. The time of the last press and the locker count that ends the turn carry over between
 * calls.
 */
#include "app/host/LockerRoomPlayer.h"

#include "app/host/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Key.h"
#include "game/core/Tags.h"
#include "game/meta/LockerObjectClicked.h"
#include "game/meta/LockerSceneManager.h"

namespace host {

namespace {
constexpr double kBetweenPresses = 0.8;  // lets a locker's door swing before the next press
}  // namespace

bool LockerRoomPlayer::inRoom() { return static_cast<bool>(LockerSceneManager::inst()); }

// Leaves pressAt alone and presses nothing unless the object projects onto the screen. The z test
// matters because a point behind the camera can still project to x and y within the screen.
bool LockerRoomPlayer::tapWorld(engine::Engine& e, const engine::GameObject& g, engine::Vec2& pressAt) {
    auto* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vec3 p = camera->worldToScreenPoint(g.transform().position());
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > static_cast<float>(e.screenWidth()) || p.y > static_cast<float>(e.screenHeight()))
        return false;
    pressAt = {p.x, p.y};
    e.input().pointerDown(pressAt);
    return true;
}

bool LockerRoomPlayer::tapKey(engine::Engine& e, engine::Vec2& pressAt) {
    for (auto* g : e.findObjectsWithTag(Tags::Key)) {
        auto* key = g->getComponent<Key>();
        if (!key || key->collected() || g->transform().localScale().x < 0.9f) continue;  // flying or fading
        if (!tapWorld(e, *g, pressAt)) continue;
        ++keysTapped_;
        return true;
    }
    return false;
}

// The path is looked up again on each call, so a button that is missing or not yet interactable
// just gives false and can be tried on a later frame.
bool LockerRoomPlayer::pressIfReady(engine::Engine& e, const char* path, engine::Vec2& pressAt) {
    auto* g = e.find(path);
    auto* button = g ? g->getComponent<engine::Button>() : nullptr;
    return button && button->isInteractable() && pressObject(e, path, &pressAt);
}

bool LockerRoomPlayer::playRoom(engine::Engine& e, double now, engine::Vec2& pressAt) {
    auto room = LockerSceneManager::inst();
    // lastPress_ starts at -1, so a first press at time 0 already clears the 0.8 second gap.
    if (!room || now - lastPress_ < kBetweenPresses) return false;
    // A different room object means a new visit, which gets its own video turns and a first turn
    // of three lockers.
    if (room.get() != visit_.get()) {
        visit_ = room;
        videoTurnsTaken_ = 0;
        turnEnds_ = 3;
    }
    // Stamps the time only for a press that landed, so a failed one is retried on the next call
    // without waiting.
    auto pressed = [&](bool did) {
        if (did) lastPress_ = now;
        return did;
    };
    // A video in front of everything: watched to the end, then closed.
    if (auto* ad = e.find("HouseAds/Panel"); ad && ad->activeInHierarchy()) {
        auto* count = e.find("HouseAds/Panel/Countdown/Label");
        auto* left = count ? count->getComponent<engine::Text>() : nullptr;
        // While the label still starts with "Reward in", nothing is pressed, not even what lies
        // behind the panel.
        if (left && left->text.rfind("Reward in", 0) == 0) return false;
        return pressed(pressIfReady(e, "HouseAds/Panel/Close", pressAt));
    }
    const int opened = LockerSceneManager::TotalClickOnBoxesCounter();
    if (room->RewardedBoxUI && room->RewardedBoxUI->activeInHierarchy()) {
        // The prize panel: another turn while asked for and offered, else leave once the button is there.
        if (videoTurnsTaken_ < videoTurns_ && room->TwoMoreKey && room->TwoMoreKey->activeInHierarchy()) {
            // A turn is counted only once its press landed. It allows two more lockers: with 3
            // open, the turn ends at 5.
            if (!pressed(pressIfReady(e, "LockerCanvas/RewardedBoxUI/Panel/TwoMoreKey", pressAt))) return false;
            ++videoTurnsTaken_;
            turnEnds_ = opened + 2;
            return true;
        }
        return pressed(pressIfReady(e, "LockerCanvas/RewardedBoxUI/Panel/Nothanks", pressAt));
    }
    // Without this stop, the loop below would go on to tap further lockers in the frames before
    // the prize panel shows.
    if (opened >= turnEnds_) return false;  // waiting for the panel
    for (auto& locker : room->Lockers) {
        // Lockers that are gone, inactive or have once cleared are passed over; the first
        // remaining one on screen takes this call's press.
        if (!locker || !locker->once || !locker->gameObject().activeInHierarchy()) continue;
        if (!tapWorld(e, locker->gameObject(), pressAt)) continue;
        lastPress_ = now;
        ++lockersOpened_;
        return true;
    }
    return false;
}

}  // namespace host
