#pragma once
#include <functional>

#include "app/host/GameHost.h"

namespace host {

// Per-frame hook of the autoplayer: feeds input before each frame; true when it is done.
using FrameDriver = std::function<bool(engine::Engine&)>;

// Runs the game without a window at a fixed frame time until the frame or time limit,
// the input script's end (when no limit is given), or a quit.
int runHeadless(const HostOptions& options, FrameDriver driver = {});

}  // namespace host
