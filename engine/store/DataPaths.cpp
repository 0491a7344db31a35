/*
 * Works out file locations from the environment on each call; it builds paths but creates nothing.
 * The four directory functions share resolve, which tries the game's own variable, then the XDG
 * one, then a folder under home. The two file functions append a name to a directory.
 */
#include "engine/store/DataPaths.h"

#include <cstdlib>
#include <string_view>

#if __has_include(<pwd.h>)
#include <pwd.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> env(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so the next choice applies.
    if (!value || !*value) return std::nullopt;
    return fs::path(value);
}

fs::path home() {
    if (auto h = env("HOME")) return *h;
#if __has_include(<pwd.h>)
    // Without HOME, the user database is asked before falling back to the working directory.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
#endif
    return fs::current_path();
}

// Our own variable wins as given; an XDG variable counts only when absolute, as the XDG rules say.
fs::path resolve(const char* ownVar, const char* xdgVar, std::string_view homeRelative) {
    if (auto own = env(ownVar)) return *own;
    if (auto xdg = env(xdgVar); xdg && xdg->is_absolute()) return *xdg / "lobshot";
    return home() / fs::path(homeRelative) / "lobshot";
}

}  // namespace

fs::path DataPaths::dataDir(const std::optional<fs::path>& override) {
    if (override && !override->empty()) return *override;
    return resolve("LOBSHOT_DATA_DIR", "XDG_DATA_HOME", ".local/share");
}

fs::path DataPaths::stateDir() { return resolve("LOBSHOT_STATE_DIR", "XDG_STATE_HOME", ".local/state"); }

fs::path DataPaths::configDir() { return resolve("LOBSHOT_CONFIG_DIR", "XDG_CONFIG_HOME", ".config"); }

fs::path DataPaths::cacheDir() { return resolve("LOBSHOT_CACHE_DIR", "XDG_CACHE_HOME", ".cache"); }

fs::path DataPaths::storeFile(const std::optional<fs::path>& override) { return dataDir(override) / "store.sqlite3"; }

fs::path DataPaths::settingsFile(const std::optional<fs::path>& runDir) {
    // Only the game's own variable beats runDir; XDG_CONFIG_HOME counts just when no run folder is
    // given.
    if (env("LOBSHOT_CONFIG_DIR") || !runDir || runDir->empty()) return configDir() / "settings.json";
    return *runDir / "settings.json";
}

}  // namespace engine
