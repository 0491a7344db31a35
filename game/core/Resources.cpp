#include "game/core/Resources.h"

#include <filesystem>

#include "engine/core/Engine.h"

std::optional<std::string> Resources::templatePath(const engine::Engine& e, const std::string& name) {
    // Names come from the game itself, never from a player: still, stay inside the folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return std::nullopt;
    std::string path = "resources/" + name + ".json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(e.contentDir() / path, ec)) return std::nullopt;
    return path;
}
