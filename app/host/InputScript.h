#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace host {

// A recorded session: timed touches, key presses and button presses (by object path), one JSON
// object a line: {"t": 1.0, "touch": "down"|"move"|"up", "x": 540, "y": 700}, {"t": 2, "key": "space"},
// {"t": 3, "press": "UI/GameWinUI/Panel/NextLevel"}. Times are seconds of simulated (unscaled) time.
class InputScript {
public:
    struct Event {
        double t = 0;
        enum class Kind { TouchDown, TouchMove, TouchUp, Key, Press } kind = Kind::TouchDown;
        engine::Vec2 pos{0};
        std::string text;  // key name or object path
        int line = 0;
    };

    // Throws std::runtime_error naming the file, the line and the problem.
    static InputScript load(const std::filesystem::path& file);
    static InputScript parse(const std::string& text, const std::string& name);

    // Feeds every event that is due at the engine's current unscaled time.
    void feed(engine::Engine& e);
    bool finished() const { return next_ >= events_.size() && !releasePending_; }
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
    bool releasePending_ = false;
    engine::Vec2 releaseAt_{0};
};

// Presses an interface element the way a finger would: down on its centre now, up next frame.
// Returns false (and logs) when the object is missing or inactive, its centre is off the screen,
// or another element is in front of it there: where a finger could not press it.
bool pressObject(engine::Engine& e, const std::string& path, engine::Vec2* centre);

}  // namespace host
