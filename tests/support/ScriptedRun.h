#pragma once
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/host/HeadlessRunner.h"
#include "app/host/HostOptions.h"
#include "engine/core/Math.h"
#include "tests/support/FileText.h"

namespace testing_support {

// A headless run that keeps its save in `dir`, logs to run.log there instead of the terminal and
// prints the store at the end.
inline host::HostOptions headlessRunIn(const std::filesystem::path& dir) {
    host::HostOptions o;
    o.headless = true;
    o.dataDir = dir;
    o.printStore = true;
    o.logToStderr = false;
    o.logFile = dir / "run.log";
    return o;
}

// A JSON-lines input script, written as a player would act.
struct Script {
    static constexpr float kFrame = 1.0f / 60.0f;
    std::ostringstream lines;
    void touch(double t, const char* phase, engine::Vec2 p) {
        lines << nlohmann::json{{"t", t}, {"touch", phase}, {"x", p.x}, {"y", p.y}}.dump() << "\n";
    }
    // Finger down, drag in small steps a frame apart, let go.
    void throwBall(double t, engine::Vec2 drag) {
        engine::Vec2 at = engine::Vec2(540, 1000) - drag * 0.5f;
        touch(t, "down", at);
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(drag) / 30)));
        for (int i = 1; i <= steps; ++i) touch(t + (i + 0.5) * kFrame, "move", at + drag * (static_cast<float>(i) / steps));
        touch(t + (steps + 2.5) * kFrame, "up", at + drag);
    }
    void press(double t, const std::string& path) { lines << nlohmann::json{{"t", t}, {"press", path}}.dump() << "\n"; }
    // A throw of the waiting ball that comes down through the world point `spot`.
    void aim(double t, engine::Vec3 spot) { lines << nlohmann::json{{"t", t}, {"aim", {spot.x, spot.y, spot.z}}}.dump() << "\n"; }

    // Saves the script in the scratch folder and sets up a headless run of it that prints the
    // store at the end and logs to run.log there.
    host::HostOptions run(const std::filesystem::path& dir, double seconds) const {
        const auto scriptFile = dir / "run.jsonl";
        std::ofstream(scriptFile) << lines.str();
        host::HostOptions o = headlessRunIn(dir);
        o.inputScript = scriptFile;
        o.seconds = seconds;
        return o;
    }
};

inline std::string readLog(const host::HostOptions& o) { return o.logFile ? readFile(*o.logFile) : std::string(); }

// What a headless run gave back.
struct RunOutput {
    int rc = 0;
    std::string printed;  // stdout: snapshots, then the store at the end
    std::string log;      // the run's log file, when it keeps one
};

// The end of a long log, where a failed run says why.
inline std::string tail(const std::string& log, std::size_t chars) { return log.substr(log.size() > chars ? log.size() - chars : 0); }

// A headless run with its stdout captured and its log read back. State the game keeps beside the
// save (analytics) stays in the run's data folder, whatever the user's environment says.
RunOutput runCaptured(const host::HostOptions& o, const host::FrameDriver& driver = {});

}  // namespace testing_support
