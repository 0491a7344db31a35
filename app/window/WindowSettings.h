#pragma once
#include <filesystem>
#include <string>

namespace window {

// Keeps the window size in the user's settings file ("window": {"width", "height"}), leaving
// everything else in it as it was.
class WindowSettings {
public:
    // False with a reason when the file is there but not a JSON object: it is the player's,
    // so it is left alone rather than overwritten.
    static bool save(const std::filesystem::path& file, int width, int height, std::string* error = nullptr);
};

}  // namespace window
