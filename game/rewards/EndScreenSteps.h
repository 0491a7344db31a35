#pragma once

namespace engine {
class Component;
}

// The steps the win and the lose screen share when they open.
struct EndScreenSteps {
    EndScreenSteps() = delete;

    // True when a screen opens for a level end it has not opened for yet, and notes that it has:
    // showing the interface again must not pay, count or arm anything a second time.
    static bool FirstShowing(int& openedFor);

    // When all keys are collected ("IsLockerSceneReady" is "true") and a key holder is in the
    // level, the locker room opens on top of the screen half a second later. The trace lines
    // differ per screen: readyLine when the flag is set, holderLine when the holder is there.
    static void OpenLockerRoomIfReady(engine::Component& panel, const char* readyLine, const char* holderLine);

    // Counts this end screen on the shared pacing counter and asks for an interstitial when the
    // counter was past limit. A failing request is logged under innerTag.
    static void PaceInterstitial(int limit, const char* outerTag, const char* innerTag);
};
