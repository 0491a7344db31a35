#pragma once
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace host {

// A recorded session: timed touches, key presses and button presses (by object path), one JSON
// object a line: {"t": 1.0, "touch": "down"|"move"|"up", "x": 540, "y": 700}, {"t": 2, "key": "space"},
// {"t": 3, "press": "UI/GameWinUI/Panel/NextLevel"}. Times are seconds of simulated (unscaled) time.
// The file is checked whole before play, then read again as it plays, one event ahead, so a
// long recording costs no more memory than a short one.
class InputScript {
public:
    struct Event {
        double t = 0;
        enum class Kind { TouchDown, TouchMove, TouchUp, Key, Press } kind = Kind::TouchDown;
        engine::Vec2 pos{0};
        std::string text;  // key name or object path
        int line = 0;
    };

    // Throws std::runtime_error naming the file, the line and the problem. Only plain files:
    // a folder holds no events and a pipe cannot be read twice (or waits for a writer).
    static InputScript load(const std::filesystem::path& file);
    static InputScript parse(const std::string& text, const std::string& name);

    // Feeds every event that is due at the engine's current unscaled time.
    void feed(engine::Engine& e);
    bool finished() const { return !next_ && !releasePending_; }

private:
    // Reads events line by line; throws on the first bad line.
    class Reader {
    public:
        Reader(std::unique_ptr<std::istream> in, std::string name) : in_(std::move(in)), name_(std::move(name)) {}
        std::optional<Event> next();

    private:
        std::unique_ptr<std::istream> in_;
        std::string name_;
        std::string line_;
        int n_ = 0;
        double last_ = 0;
    };
    // Checks every line, then starts again from the top for play.
    static InputScript start(const std::function<std::unique_ptr<std::istream>()>& open, const std::string& name);

    std::unique_ptr<Reader> reader_;
    std::optional<Event> next_;
    bool releasePending_ = false;
    engine::Vec2 releaseAt_{0};
};

// Presses an interface element the way a finger would: down on its centre now, up next frame.
// Returns false (and logs) when the object is missing or inactive, its centre is off the screen,
// or another element is in front of it there: where a finger could not press it.
bool pressObject(engine::Engine& e, const std::string& path, engine::Vec2* centre);

}  // namespace host
