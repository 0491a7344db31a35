#pragma once
#include <filesystem>
#include <string>

namespace host {

// Where an installed game keeps its files, relative to its executable:
//   PREFIX/bin/lobshot, PREFIX/share/lobshot/content.
class InstallLayout {
public:
    // The content folder beside an installed executable, or empty when the game runs from its
    // build tree (which then uses the folder it was built from).
    static std::filesystem::path installedContent();
    static std::filesystem::path contentBeside(const std::filesystem::path& executable);

    // Writes the game's icon, the title emblem, as a square PNG; false with a reason on failure.
    static bool writeIcon(const std::filesystem::path& file, int size, std::string* error);
};

}  // namespace host
