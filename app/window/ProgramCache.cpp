/*
 * Keeps linked shader programs as files, one per program name, driver and source text. load and
 * store both get the path from fileFor, then leave the file format to read and write. A changed
 * source or driver leads to another file name, so the old file is simply not looked up. Without a
 * folder or a driver string, load returns nothing and store does nothing.
 */
#include "app/window/ProgramCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/store/DataPaths.h"

namespace window {

namespace {
constexpr char kMagic[8] = {'l', 'o', 'b', 'p', 'r', 'o', 'g', '1'};
constexpr std::size_t kMaxData = 4u << 20;  // a program is a few kB; anything near this is not ours

// FNV-1a in 64 bits. Passing an earlier result as h continues that hash, which lets fileFor join
// several pieces.
std::uint64_t fnv1a(const char* p, std::size_t n, std::uint64_t h = 14695981039346656037ull) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
    return h;
}

// Written as raw memory in the machine's own byte order, followed by size bytes of program data.
// Changing a field changes the file format, so kMagic must change with it.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t size;
    std::uint64_t checksum;
};
}  // namespace

ProgramCache::ProgramCache(std::filesystem::path dir, std::string driver) : dir_(std::move(dir)), driver_(std::move(driver)) {}

std::filesystem::path ProgramCache::folderFor(const std::optional<std::filesystem::path>& dataDir) {
    const char* own = std::getenv("LOBSHOT_CACHE_DIR");
    // A non-empty environment variable outranks dataDir; a missing or empty dataDir ends up here
    // too.
    if ((own && *own) || !dataDir || dataDir->empty()) return engine::DataPaths::cacheDir() / "programs";
    return *dataDir / "cache" / "programs";
}

std::filesystem::path ProgramCache::fileFor(const std::string& name, const std::string& sources) const {
    std::uint64_t h = fnv1a(driver_.data(), driver_.size());
    // Hashes the terminating zero of the empty literal as a separator, so "ab" + "c" and "a" +
    // "bc" feed in different bytes.
    h = fnv1a("", 1, h);
    h = fnv1a(sources.data(), sources.size(), h);
    // Sixteen hex digits and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return dir_ / (name + "-" + hex + ".bin");
}

std::optional<ProgramCache::Binary> ProgramCache::load(const std::string& name, const std::string& sources) const {
    if (!enabled()) return std::nullopt;
    return read(fileFor(name, sources));
}

void ProgramCache::store(const std::string& name, const std::string& sources, const Binary& binary) const {
    if (!enabled()) return;
    std::error_code ec;
    // An error is ignored here, since write then fails to open its file.
    std::filesystem::create_directories(dir_, ec);
    write(fileFor(name, sources), binary);
}

std::optional<ProgramCache::Binary> ProgramCache::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    Header h{};
    // The size is checked before the buffer is allocated, so a damaged header cannot demand
    // gigabytes.
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.size == 0 ||
        h.size > kMaxData)
        return std::nullopt;
    Binary b{h.format, std::vector<char>(h.size)};
    // The data must end exactly at the end of the file: both a short file and extra bytes are
    // refused.
    if (!in.read(b.data.data(), static_cast<std::streamsize>(b.data.size())) || in.peek() != std::ifstream::traits_type::eof() ||
        fnv1a(b.data.data(), b.data.size()) != h.checksum)
        return std::nullopt;
    return b;
}

bool ProgramCache::write(const std::filesystem::path& file, const Binary& binary) {
    if (binary.data.empty() || binary.data.size() > kMaxData) return false;
    // Written aside and renamed: a game starting meanwhile never reads half a file.
    auto part = file;
    // The process id keeps two running games from writing the same temporary file.
    part += ".part" + std::to_string(::getpid());
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = binary.format;
    h.size = static_cast<std::uint32_t>(binary.data.size());
    h.checksum = fnv1a(binary.data.data(), binary.data.size());
    std::error_code ec;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(binary.data.data(), static_cast<std::streamsize>(binary.data.size()));
        // A failed open or write leaves the stream in a failed state, so this one test catches
        // those as well. The block closes the file before the rename.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) std::filesystem::remove(part, ec);
    return !ec;
}

}  // namespace window
