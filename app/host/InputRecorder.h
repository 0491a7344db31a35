#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace engine {
class Engine;
}

namespace host {

// Writes what the game heard each frame as an input script of "frame" events: the frame time,
// the pointer, its press and release, the keys, the screen size when it changes. Played back
// with --input-script (and the same --seed and starting save), a window session runs again
// headless frame for frame.
class InputRecorder {
public:
    // Throws std::runtime_error when the file cannot be written.
    InputRecorder(const std::filesystem::path& file, std::uint32_t seed);
    // After a frame of dt seconds that began at unscaled time t.
    void frame(engine::Engine& e, double t, float dt);

private:
    std::ofstream out_;
    int width_ = 0, height_ = 0;
};

}  // namespace host
