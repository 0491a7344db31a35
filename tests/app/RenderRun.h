#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace testing_support {

// Runs the lobshot binary under a virtual display with the software renderer, writing a
// screenshot and its draw list, and reads both back.
struct RenderRun {
    struct Shot {
        std::string name;
        std::vector<std::string> args;
        std::vector<std::string> env = {};  // NAME=value
    };
    struct Image {
        int width = 0, height = 0;
        std::vector<unsigned char> rgb;  // rows from the top
        engine::Color at(int x, int yFromBottom) const;
    };
    struct Result {
        bool ok = false;
        Image image;
        nlohmann::json drawList;
        std::string log;
        // Screen-pixel centre of the first drawn item whose object path ends with name.
        const nlohmann::json* find(const std::string& objectSuffix, const std::string& kind = {}) const;
        // The image's colour at a point given in the engine's screen pixels.
        engine::Color atScreen(float x, float y) const;
        engine::Color centreOf(const nlohmann::json& item) const;
    };

    // Why these runs cannot happen here (no virtual display, a build without a window), or empty.
    static std::string unavailable();
    // Runs every shot inside one virtual display session; results by shot name.
    static std::vector<Result> run(const std::vector<Shot>& shots, const std::filesystem::path& dir);
};

}  // namespace testing_support
