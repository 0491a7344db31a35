#pragma once
#include <SDL2/SDL.h>

#include <optional>

#include "engine/input/Input.h"

namespace window {

// SDL mouse, touch and key events to the engine's input feeds. The mouse is the first touch and
// the pointer; a real finger takes its place while it is down (SDL's mouse copies of touches are
// ignored). Positions are the engine's screen pixels with the origin at the bottom-left.
class InputMapper {
public:
    // Window size in points (what SDL reports positions in) and the engine's screen size.
    void setSizes(int windowW, int windowH, int screenW, int screenH);
    // Returns true when the event was input.
    bool handle(const SDL_Event& e, engine::Input& input);
    static std::optional<engine::Key> keyOf(SDL_Keycode k);

private:
    engine::Vec2 fromWindow(int x, int y) const;
    engine::Vec2 fromTouch(float x, float y) const;

    float scaleX_ = 1, scaleY_ = 1;
    int drawableW_ = 1, drawableH_ = 1;
    std::optional<SDL_FingerID> finger_;
    bool mouseDown_ = false;
};

}  // namespace window
