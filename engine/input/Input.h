#pragma once
#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};       // pixels, origin bottom-left
    Vec2 deltaPosition{0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Space, Escape, Enter, Backspace, F11, Left, Right, Up, Down, A, D, W, S, R, P, Count };

// The frame's input as the host reported it. The host (window or autoplayer) calls the
// pointer*/key* feeds between frames; beginFrame turns them into touch phases.
class Input {
public:
    // Feeds.
    void pointerDown(Vec2 pos, int button = 0);
    void pointerMove(Vec2 pos);
    void pointerUp(Vec2 pos, int button = 0);
    void touchCancel();
    void keyDown(Key k);
    void keyUp(Key k);
    void beginFrame();  // called by the engine at the start of every frame

    // Reads.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool getMouseButtonDown(int b) const { return b >= 0 && b < 3 && downThisFrame_[b]; }
    bool getMouseButton(int b) const { return b >= 0 && b < 3 && held_[b]; }
    bool getMouseButtonUp(int b) const { return b >= 0 && b < 3 && upThisFrame_[b]; }
    Vec2 mousePosition() const { return pointer_; }
    bool getKeyDown(Key k) const { return keysDown_[static_cast<int>(k)]; }
    bool getKey(Key k) const { return keysHeld_[static_cast<int>(k)]; }
    bool getKeyUp(Key k) const { return keysUp_[static_cast<int>(k)]; }

private:
    static constexpr int kKeys = static_cast<int>(Key::Count);
    // Raw events since the last frame.
    bool pendingDown_[3] = {}, pendingUp_[3] = {};
    bool pendingCancel_ = false;
    Vec2 pendingPos_{0};
    std::array<bool, kKeys> pendingKeyDown_{}, pendingKeyUp_{};
    // This frame.
    std::vector<Touch> touches_;
    bool downThisFrame_[3] = {}, upThisFrame_[3] = {}, held_[3] = {};
    Vec2 pointer_{0}, lastTouchPos_{0};
    bool touching_ = false;
    std::array<bool, kKeys> keysDown_{}, keysUp_{}, keysHeld_{};
};

}  // namespace engine
