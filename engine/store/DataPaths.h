#pragma once
#include <filesystem>
#include <optional>

namespace engine {

// Where the game keeps its files, following the XDG base directory rules.
struct DataPaths {
    // The command-line override, else LOBSHOT_DATA_DIR, else $XDG_DATA_HOME/lobshot,
    // else ~/.local/share/lobshot.
    static std::filesystem::path dataDir(const std::optional<std::filesystem::path>& override = std::nullopt);
    // LOBSHOT_STATE_DIR, else $XDG_STATE_HOME/lobshot, else ~/.local/state/lobshot.
    static std::filesystem::path stateDir();
    // LOBSHOT_CONFIG_DIR, else $XDG_CONFIG_HOME/lobshot, else ~/.config/lobshot.
    static std::filesystem::path configDir();
    // LOBSHOT_CACHE_DIR, else $XDG_CACHE_HOME/lobshot, else ~/.cache/lobshot: what can be made again.
    static std::filesystem::path cacheDir();
    // store.sqlite3 in the data dir.
    static std::filesystem::path storeFile(const std::optional<std::filesystem::path>& override = std::nullopt);
    // The user's settings.json: LOBSHOT_CONFIG_DIR, else the folder a run was given (a run with a
    // folder of its own leaves the user's settings alone), else the config dir.
    static std::filesystem::path settingsFile(const std::optional<std::filesystem::path>& runDir = std::nullopt);
};

}  // namespace engine
