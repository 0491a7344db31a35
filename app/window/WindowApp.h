#pragma once
#include "app/host/HostOptions.h"

namespace window {

using WindowOptions = host::HostOptions;

// The game in a window (SDL2 + OpenGL 3.3 core, SDL audio, real platform services), or, with
// options.screenshot, a number of frames (60 unless --frames or --seconds say otherwise) run at
// the fixed frame time and the last one rendered offscreen into a PNG. An input script and the
// autoplayer drive either. For tests and pictures, the environment may add:
//   LOBSHOT_SCREENSHOT_WHEN=Path/To/Object  take the picture a second after that object shows
//   LOBSHOT_SCREENSHOT_AFTER=SECONDS        ... or this long after it (mid-animation pictures)
//   LOBSHOT_FRAME_OVERLAY=1                 show the frame-time read-out (F3 in the window)
//   LOBSHOT_DRAW_LIST=file.json             write what was drawn where
//   LOBSHOT_TIMINGS=1                       report the start-up steps on stderr
// Returns the exit code.
int runWindowed(const WindowOptions& options);

}  // namespace window
