/*
 * Turns SDL events into calls on the engine's Input. setSizes stores the screen size and the
 * window-to-screen scales, and fromWindow and fromTouch use them to place the pointer, so it has
 * to be called again whenever either size changes. handle sorts each event by type, and finger_
 * and mouseDown_ carry over between events to decide whether the mouse or a finger holds the
 * pointer.
 */
#include "app/window/InputMapper.h"

#include <algorithm>

namespace window {

void InputMapper::setSizes(int windowW, int windowH, int screenW, int screenH) {
    // Sizes are raised to at least 1, here and in the divisors below, so a window reporting 0
    // cannot cause a division by zero.
    drawableW_ = std::max(screenW, 1), drawableH_ = std::max(screenH, 1);
    // A window 800 points wide on a screen of 1600 pixels gives a scale of 2.
    scaleX_ = static_cast<float>(drawableW_) / static_cast<float>(std::max(windowW, 1));
    scaleY_ = static_cast<float>(drawableH_) / static_cast<float>(std::max(windowH, 1));
}

engine::Vec2 InputMapper::fromWindow(int x, int y) const {
    // The half aims at the middle of the point, and the subtraction turns SDL's downward y upward.
    // With scale 2 and height 1200, y = 0 becomes 1200 - 1 = 1199.
    return {(static_cast<float>(x) + 0.5f) * scaleX_, static_cast<float>(drawableH_) - (static_cast<float>(y) + 0.5f) * scaleY_};
}

engine::Vec2 InputMapper::fromTouch(float x, float y) const {
    // SDL gives touches as fractions from 0 to 1 with y downward, so the window scale plays no
    // part: y = 0.25 at height 1200 gives 900.
    return {x * static_cast<float>(drawableW_), (1.0f - y) * static_cast<float>(drawableH_)};
}

std::optional<engine::Key> InputMapper::keyOf(SDL_Keycode k) {
    using engine::Key;
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_F11:
            return Key::F11;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_w:
            return Key::W;
        case SDLK_s:
            return Key::S;
        case SDLK_r:
            return Key::R;
        case SDLK_p:
            return Key::P;
        default:
            return std::nullopt;
    }
}

bool InputMapper::handle(const SDL_Event& e, engine::Input& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also sends touches as mouse events under this id; passing them on would press
            // twice. They still count as input, hence true.
            if (e.button.which == SDL_TOUCH_MOUSEID || finger_) return true;
            // Left is 0, right is 1, and the middle and side buttons share 2.
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            const auto pos = fromWindow(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                input.pointerDown(pos, button);
                if (button == 0) mouseDown_ = true;
            } else {
                input.pointerUp(pos, button);
                if (button == 0) mouseDown_ = false;
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) return true;
            input.pointerMove(fromWindow(e.motion.x, e.motion.y));
            return true;
        case SDL_FINGERDOWN:
            // A finger that lands while another finger or the left button is down is dropped, and
            // it stays dropped until it is lifted and put down again.
            if (finger_ || mouseDown_) return true;  // one finger plays
            finger_ = e.tfinger.fingerId;
            input.pointerDown(fromTouch(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so movements of a dropped finger are ignored.
            if (finger_ == e.tfinger.fingerId) input.pointerMove(fromTouch(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (finger_ == e.tfinger.fingerId) {
                input.pointerUp(fromTouch(e.tfinger.x, e.tfinger.y));
                finger_.reset();
            }
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeats; skipping them leaves one keyDown per press.
            if (e.key.repeat) return true;
            const auto k = keyOf(e.key.keysym.sym);
            // Keys without a mapping are still reported as handled.
            if (!k) return true;
            if (e.type == SDL_KEYDOWN) {
                input.keyDown(*k);
            } else {
                input.keyUp(*k);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace window
