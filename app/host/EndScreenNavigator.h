#pragma once
#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace host {

// The autoplayer's way on from a won or lost level: the end screen's button that moves the run
// on (never one that asks for a video), pressed past whatever covers it.
class EndScreenNavigator {
public:
    // Presses the way on once the end screen allows; true when it pressed (the release goes at
    // the next frame, through pressAt).
    bool moveOn(engine::Engine& e, bool won, double now, engine::Vec2& pressAt);
    // The next end screen is a new one.
    void reset() { endSeen_ = -1; }

private:
    double endSeen_ = -1;
    double lastPress_ = -1;
};

}  // namespace host
