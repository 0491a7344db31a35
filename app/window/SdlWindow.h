#pragma once
#include <SDL2/SDL.h>

#include <functional>
#include <string>

namespace window {

// The SDL window with its OpenGL 3.3 core context; both go when it does.
class SdlWindow {
public:
    // Throws std::runtime_error with SDL's reason when either cannot be made.
    SdlWindow(const char* title, int width, int height, bool hidden);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* get() const { return window_; }
    void drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
    void size(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
    bool fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
    // Full screen over the whole display, or back to a window of the given size. The window is
    // placed and sized here too: without a window manager nobody else does it.
    void toggleFullscreen(int windowedW, int windowedH);
    void swap() { SDL_GL_SwapWindow(window_); }
    // Runs work in an OpenGL context of its own, deleted afterwards with all the driver built for
    // it, and makes the window's context current again.
    void inScratchContext(const std::function<void()>& work);

private:
    SDL_Window* window_ = nullptr;  // owned: destroyed in the destructor
    SDL_GLContext context_ = nullptr;
};

}  // namespace window
