#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host {

// Everything the command line can set, shared by the headless runner and the window.
struct HostOptions {
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path contentDir;  // empty: the built-in content folder
    std::optional<std::filesystem::path> logFile;
    std::uint32_t seed = 1;
    std::optional<long long> frames;
    std::optional<double> seconds;
    float frameTime = 1.0f / 60.0f;
    // A window steps every frame by frameTime instead of the time the frame took (--frame-time).
    bool steadyFrames = false;
    bool logToStderr = true;
    // Play from this catalogue id (stored as the next level before the start).
    std::optional<int> fromLevel;
    // The level number shown and counted ("GlobalLevelCounter"), when it differs from the id.
    std::optional<int> levelNumber;
    // Saved keys set before the start (after --from-level): a JSON object file, then KEY=VALUE.
    std::optional<std::filesystem::path> storeFile;
    std::vector<std::string> setKeys;
    std::optional<std::filesystem::path> inputScript;
    bool printStore = false;
    // Writes the session's input, frame by frame, as a script to play back headless.
    std::optional<std::filesystem::path> recordFile;
    // Autoplayer.
    bool autoplay = false;
    std::optional<int> levels;
    int tournaments = 0;  // tournaments the autoplayer plays from the play screen's button
    // Window.
    std::optional<std::filesystem::path> screenshot;
};

}  // namespace host
