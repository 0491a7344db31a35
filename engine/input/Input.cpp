/*
 * Turns pointer and key events that arrive between frames into a steady per-frame picture. The
 * feeds only set pending flags and the latest position; beginFrame consumes them once, first
 * settling the buttons, then deriving the single touch from button 0, then the keys. Reads
 * therefore stay the same until the next beginFrame.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::pointerDown(Vec2 pos, int button) {
    // Out-of-range buttons are dropped, yet their position below still counts.
    if (button >= 0 && button < 3) pendingDown_[button] = true;
    pendingPos_ = pos;
}

void Input::pointerMove(Vec2 pos) { pendingPos_ = pos; }

void Input::pointerUp(Vec2 pos, int button) {
    if (button >= 0 && button < 3) pendingUp_[button] = true;
    pendingPos_ = pos;
}

void Input::touchCancel() { pendingCancel_ = true; }

void Input::keyDown(Key k) { pendingKeyDown_[static_cast<int>(k)] = true; }
void Input::keyUp(Key k) { pendingKeyUp_[static_cast<int>(k)] = true; }

void Input::beginFrame() {
    // Buttons: a press and a release inside one frame become a down now and an up next frame.
    for (int b = 0; b < 3; ++b) {
        downThisFrame_[b] = upThisFrame_[b] = false;
        // Only one edge per button is taken each frame, and the other stays pending. A release and
        // a new press while held thus give an up now and a down next frame.
        if (pendingDown_[b] && !held_[b]) {
            downThisFrame_[b] = held_[b] = true;
            pendingDown_[b] = false;
        } else if (pendingUp_[b] && held_[b]) {
            upThisFrame_[b] = true;
            held_[b] = false;
            pendingUp_[b] = false;
        } else {
            // No edge fits the held state, such as a second press while held, so leftovers are
            // dropped rather than firing later.
            pendingDown_[b] = false;
            pendingUp_[b] = false;
        }
    }
    pointer_ = pendingPos_;

    // The first touch follows the primary button.
    touches_.clear();
    if (downThisFrame_[0]) {
        touches_.push_back({0, pointer_, Vec2(0), TouchPhase::Began});
        touching_ = true;
    } else if (touching_) {
        // The delta is measured from the position stored at the end of the previous beginFrame.
        Touch t{0, pointer_, pointer_ - lastTouchPos_, TouchPhase::Stationary};
        if (pendingCancel_) {
            // Cancel wins over a release. Clearing held_ makes a late pointerUp find nothing to
            // release.
            t.phase = TouchPhase::Canceled, touching_ = false, held_[0] = false;
        } else if (upThisFrame_[0]) {
            t.phase = TouchPhase::Ended, touching_ = false;
        } else if (t.deltaPosition != Vec2(0)) {
            t.phase = TouchPhase::Moved;
        }
        touches_.push_back(t);
    }
    pendingCancel_ = false;
    lastTouchPos_ = pointer_;

    for (int k = 0; k < kKeys; ++k) {
        keysDown_[k] = pendingKeyDown_[k] && !keysHeld_[k];
        // Unlike buttons, a key tapped within one frame reports down and up together and ends not
        // held.
        keysUp_[k] = pendingKeyUp_[k] && (keysHeld_[k] || keysDown_[k]);
        if (keysDown_[k]) keysHeld_[k] = true;
        if (pendingKeyUp_[k]) keysHeld_[k] = false;
        pendingKeyDown_[k] = pendingKeyUp_[k] = false;
    }
}

}  // namespace engine
