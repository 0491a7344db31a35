#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace testing_support {

// A fresh engine for one test: own log capture, own seed, in-memory store, quiet platform.
// `content` defaults to the game's content folder; pass a fixture folder to load small scenes.
struct TestEngine {
    explicit TestEngine(std::uint32_t seed = 1, std::filesystem::path content = {});
    engine::Engine engine;

    // Steps n frames of dt (1/60 s by default).
    void frames(int n, float dt = 1.0f / 60.0f) { engine.runFrames(n, dt); }
    // Steps frames until the simulated time has advanced by seconds.
    void seconds(float s, float dt = 1.0f / 60.0f) { engine.run(s, dt); }
    engine::Log& log() { return engine.log(); }
    int errors() const;
    // Error lines that do not contain `part`: what is left once a known stand-in's lines are set aside.
    int errorsWithout(const std::string& part) const;
    std::string logText() const;
};

}  // namespace testing_support
