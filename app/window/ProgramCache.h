#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace window {

// Linked shader programs as the driver hands them back, kept on disk between runs. The first
// compile from source sets up the driver's whole shading-language compiler, 8 to 10 MB that
// stays for the life of the context; a program loaded back skips it (and a first start builds
// them in a scratch context).
// A file names its program, sources and driver by a hash and carries a checksum, so a stale,
// foreign or damaged one is never loaded.
class ProgramCache {
public:
    struct Binary {
        std::uint32_t format = 0;
        std::vector<char> data;
    };

    ProgramCache() = default;  // keeps nothing
    // driver: what tells one driver build from another (vendor, renderer, version); empty keeps nothing.
    ProgramCache(std::filesystem::path dir, std::string driver);

    bool enabled() const { return !dir_.empty() && !driver_.empty(); }
    std::optional<Binary> load(const std::string& name, const std::string& sources) const;
    // Best effort: a folder that cannot be written only means compiling again next time.
    void store(const std::string& name, const std::string& sources, const Binary& binary) const;
    std::filesystem::path fileFor(const std::string& name, const std::string& sources) const;

    // Where a run keeps its programs: LOBSHOT_CACHE_DIR, else the data folder it was given (a run
    // with a folder of its own leaves the user's cache alone), else the user's cache folder.
    static std::filesystem::path folderFor(const std::optional<std::filesystem::path>& dataDir);

    // One file: its framing checked, nothing when it is not whole and ours.
    static std::optional<Binary> read(const std::filesystem::path& file);
    static bool write(const std::filesystem::path& file, const Binary& binary);

private:
    std::filesystem::path dir_;
    std::string driver_;
};

}  // namespace window
