/*
 * Creates a window and its OpenGL context as a pair, switches between full screen and windowed,
 * and runs work in a temporary context. The window's own context is current after construction and
 * is made current again after scratch work.
 */
#include "app/window/SdlWindow.h"

#include <malloc.h>

#include <stdexcept>

namespace window {

SdlWindow::SdlWindow(const char* title, int width, int height, bool hidden) {
    // These attributes only affect windows and contexts created afterwards, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : 0);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // The reason is copied before another SDL call can replace it. The destructor does not run
        // when a constructor throws, so the window is destroyed here.
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot get an OpenGL 3.3 context: " + why);
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
}

void SdlWindow::inScratchContext(const std::function<void()>& work) {
    SDL_GLContext scratch = SDL_GL_CreateContext(window_);
    // Creating a context also makes it current, so work runs in it; without one, work is not
    // called.
    if (scratch) {
        work();
        SDL_GL_DeleteContext(scratch);
        malloc_trim(0);  // what the driver freed with it goes back to the system
    }
    SDL_GL_MakeCurrent(window_, context_);
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::toggleFullscreen(int windowedW, int windowedH) {
    const bool on = !fullscreen();
    // Placed over the display first: a full-screen window is neither moved nor sized any more,
    // and without a window manager nobody else would do it.
    SDL_Rect display;
    if (on && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    if (!on) {
        // Sized before it is centred, as the centred position depends on the size.
        SDL_SetWindowSize(window_, windowedW, windowedH);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

}  // namespace window
