#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class Engine;
}

namespace host {

// A recorded session: timed touches, key presses and button presses (by object path), one JSON
// object a line: {"t": 1.0, "touch": "down"|"move"|"up", "x": 540, "y": 700}, {"t": 2, "key": "space"},
// {"t": 3, "press": "UI/GameWinUI/Panel/NextLevel"}. Times are seconds of simulated (unscaled) time.
// A recording (--record) is a script of {"t", "frame": dt, "x", "y", "down", "up", "keys", "keyups",
// "w", "h"} events, one a frame: it is played frame for frame at the recorded frame times.
// {"t": 2, "aim": [x, y, z]} throws the waiting ball so that it comes down through that world
// point: a press, a drag a frame at a time and a release, as a finger on the aimed controller.
// Two events only look: {"t": 4, "snapshot": "after the win"} prints the saved keys, and
// {"t": 4, "inspect": "UI/Coins/Text"} prints an object's state, each as one JSON line.
// The file is checked whole before play, then read again as it plays, one event ahead, so a
// long recording costs no more memory than a short one.
class InputScript {
public:
    struct Event {
        double t = 0;
        enum class Kind { TouchDown, TouchMove, TouchUp, Key, Press, Aim, Snapshot, Inspect, Frame } kind = Kind::TouchDown;
        engine::Vec2 pos{0};
        engine::Vec3 point{0};  // where an aimed throw comes down
        std::string text;       // key name, object path or snapshot label
        // A recorded frame.
        float dt = 0;
        bool down = false, up = false;
        std::vector<engine::Key> keys, keyups;
        int width = 0, height = 0;
        int line = 0;
    };

    // Throws std::runtime_error naming the file, the line and the problem. Only plain files:
    // a folder holds no events and a pipe cannot be read twice (or waits for a writer).
    static InputScript load(const std::filesystem::path& file);
    static InputScript parse(const std::string& text, const std::string& name);

    // Feeds every event that is due at the engine's current unscaled time.
    void feed(engine::Engine& e);
    bool finished() const { return !next_ && fingerSteps_.empty(); }
    // A recording: played with feedFrame, one recorded frame a call.
    bool framed() const { return framed_; }
    // Feeds the events up to the next recorded frame and that frame's input; its frame time, or
    // nothing once the recording is over.
    std::optional<float> feedFrame(engine::Engine& e);
    // Counts the script's times from this moment (after an autoplayed start) instead of 0.
    void startAt(double t) { offset_ = t; }
    // Where snapshots and inspections go (standard output unless set).
    void setOutput(std::ostream& out) { out_ = &out; }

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
    // What a press or an aimed throw still has to do, one step a frame.
    struct FingerStep {
        bool up = false;  // else a move
        engine::Vec2 at{0};
    };
    std::deque<FingerStep> fingerSteps_;
    void playFingerStep(engine::Engine& e);
    // Plays one event; false when it started a gesture that goes on in the next frames.
    bool apply(engine::Engine& e, const Event& ev);
    bool aim(engine::Engine& e, const Event& ev);
    Event take(engine::Engine& e);

    std::ostream* out_ = &std::cout;
    bool framed_ = false;
    double offset_ = 0;
};

// What a script may learn of an object: found, active, world position, component types, its text.
nlohmann::json inspectObject(engine::Engine& e, const std::string& path);

// Presses an interface element the way a finger would: down on its centre now, up next frame.
// Returns false (and logs) when the object is missing or inactive, its centre is off the screen,
// or another element is in front of it there: where a finger could not press it.
// Key names of scripts and recordings ("space", "escape", "a", ...).
const char* keyName(engine::Key k);
std::optional<engine::Key> keyByName(const std::string& name);

bool pressObject(engine::Engine& e, const std::string& path, engine::Vec2* centre);

}  // namespace host
