/*
 * Merges a width and height into a JSON settings file: the existing document is read, its "window"
 * entry updated, and the whole written to a temporary file beside it that then replaces the old
 * one.
 */
#include "app/window/WindowSettings.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace window {

bool WindowSettings::save(const std::filesystem::path& file, int width, int height, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    nlohmann::json doc = nlohmann::json::object();
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file);
        // With exceptions turned off, bad syntax comes back as a discarded value and ends in fail,
        // before anything is written.
        doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) return fail(file.string() + " is not a JSON object; the window size is not saved");
    }
    // An unchanged size returns without touching the disk.
    if (doc.contains("window") && doc["window"].is_object() && doc["window"].value("width", 0) == width &&
        doc["window"].value("height", 0) == height)
        return true;
    doc["window"]["width"] = width;
    doc["window"]["height"] = height;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written aside and moved over, so a crash never leaves half a file.
    auto temp = file;
    temp += ".tmp";
    {
        // The enclosing block closes the stream before the rename moves the file.
        std::ofstream out(temp, std::ios::trunc);
        out << doc.dump(2) << '\n';
        if (!out) return fail("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) return fail("cannot replace " + file.string() + ": " + ec.message());
    return true;
}

}  // namespace window
