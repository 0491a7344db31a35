#pragma once
#include "app/host/HostOptions.h"

namespace window {

using WindowOptions = host::HostOptions;

// The game in a window (SDL2 + OpenGL 3.3 core, SDL audio, real platform services), or, with
// options.screenshot, a fixed number of frames rendered offscreen into a PNG. Returns the exit code.
int runWindowed(const WindowOptions& options);

}  // namespace window
