// Linked shader programs kept between runs: what a file must be to be loaded, and that a game
// started from kept programs, or from ones the driver refuses, draws the same picture.
#ifdef LOBSHOT_WINDOW_TESTS
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/window/ProgramCache.h"
#include "tests/app/RenderRun.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScratchDir.h"

using window::ProgramCache;
using namespace std::string_literals;

namespace {
const ProgramCache::Binary kBinary{0x8e21, {'n', 'i', 'r', '\0', 'x', 'y', 'z'}};

std::vector<char> bytes(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void put(const std::filesystem::path& f, const std::vector<char>& b) { std::ofstream(f, std::ios::binary).write(b.data(), b.size()); }

std::vector<std::filesystem::path> programFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(dir, ec)) out.push_back(f.path());
    return out;
}
}  // namespace

TEST(ProgramCacheTest, KeptProgramsComeBackOnlyForTheSameNameSourcesAndDriver) {
    testing_support::ScratchDir dir("programs");
    const ProgramCache cache(dir.path / "programs", "Mesa\nllvmpipe\n4.5\n");
    cache.store("mesh", "vertex\0fragment"s, kBinary);
    const auto back = cache.load("mesh", "vertex\0fragment"s);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format, kBinary.format);
    EXPECT_EQ(back->data, kBinary.data);
    // An edited shader must never be served its old program.
    EXPECT_FALSE(cache.load("mesh", "vertex\0fragment2"s));
    EXPECT_FALSE(cache.load("sprite", "vertex\0fragment"s));
    EXPECT_FALSE(ProgramCache(dir.path / "programs", "Mesa\nllvmpipe\n4.6\n").load("mesh", "vertex\0fragment"s));
    // Without a driver that hands programs back, or without a folder, nothing is kept.
    for (const ProgramCache& off : {ProgramCache(dir.path / "off", ""), ProgramCache()}) {
        off.store("mesh", "v", kBinary);
        EXPECT_FALSE(off.load("mesh", "v"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path / "off"));
}

// A run given a data folder keeps its programs in it, so it touches nothing of the user's; our own
// variable still wins.
TEST(ProgramCacheTest, ARunGivenADataFolderKeepsItsProgramsThere) {
    using std::filesystem::path;
    const struct {
        const char *own, *xdg;
        std::optional<path> dataDir;
        path folder;
    } cases[] = {
        {nullptr, nullptr, std::nullopt, "/home/p/.cache/lobshot/programs"}, {nullptr, "/xdg", std::nullopt, "/xdg/lobshot/programs"},
        {nullptr, "/xdg", path("/run/data"), "/run/data/cache/programs"},    {"", nullptr, path("/run/data"), "/run/data/cache/programs"},
        {nullptr, nullptr, path(), "/home/p/.cache/lobshot/programs"},       {"/own", "/xdg", path("/run/data"), "/own/programs"},
    };
    for (const auto& c : cases) {
        const testing_support::EnvScope env{{"HOME", "/home/p"}, {"LOBSHOT_CACHE_DIR", c.own}, {"XDG_CACHE_HOME", c.xdg}};
        EXPECT_EQ(ProgramCache::folderFor(c.dataDir), c.folder)
            << (c.own ? c.own : "-") << " " << (c.xdg ? c.xdg : "-") << " " << c.dataDir.value_or("-");
    }
}

TEST(ProgramCacheTest, ADamagedOrForeignFileIsNotLoaded) {
    testing_support::ScratchDir dir("programs");
    const auto file = dir.path / "p.bin";
    ASSERT_TRUE(ProgramCache::write(file, kBinary));
    const std::vector<char> whole = bytes(file);
    ASSERT_TRUE(ProgramCache::read(file));
    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
    };
    const Case cases[] = {
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"cut in the header", [](std::vector<char>& b) { b.resize(10); }},
        {"cut in the program", [](std::vector<char>& b) { b.pop_back(); }},
        {"something after it", [](std::vector<char>& b) { b.push_back('!'); }},
        {"a program byte changed", [](std::vector<char>& b) { b.back() ^= 0x40; }},
        {"another kind of file", [](std::vector<char>& b) { b[0] = 'X'; }},
        {"a size far too large", [](std::vector<char>& b) { b[15] = 0x7f; }},
    };
    for (const auto& c : cases) {
        auto b = whole;
        c.damage(b);
        put(file, b);
        EXPECT_FALSE(ProgramCache::read(file)) << c.what;
    }
    EXPECT_FALSE(ProgramCache::read(dir.path / "missing.bin"));
    // A folder that cannot be written to loses nothing but the time saved.
    put(dir.path / "plain-file", {'x'});
    ProgramCache(dir.path / "plain-file" / "programs", "driver").store("mesh", "v", kBinary);
    EXPECT_FALSE(ProgramCache::write(dir.path / "plain-file" / "p.bin", kBinary));
}

// Built, then loaded, then refused by the driver (a well-framed file of nonsense) and built again:
// the same picture every time, and the refused files replaced by good ones.
TEST(ProgramCacheTest, AGameFromKeptOrRefusedProgramsDrawsTheSamePicture) {
    using testing_support::RenderRun;
    if (const auto why = RenderRun::unavailable(); !why.empty()) GTEST_SKIP() << why;
    const auto dir = std::filesystem::path(LOBSHOT_BINARY).parent_path() / "screenshots" / "ProgramCache";
    std::filesystem::remove_all(dir);
    const std::vector<std::string> court = {"--content-dir", (std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/app").string(),
                                            "--frames", "2"};
    const auto first = RenderRun::run({{"built", court}, {"loaded", court}}, dir);
    ASSERT_TRUE(first.at(0).ok && first.at(1).ok) << first.at(0).log << first.at(1).log;
    // The first start builds them aside and loads them back like every later one.
    EXPECT_NE(first[0].log.find("Shader programs: built for the cache"), std::string::npos) << first[0].log;
    EXPECT_EQ(first[1].log.find("Shader programs: built for the cache"), std::string::npos) << first[1].log;
    for (const auto& r : first) EXPECT_NE(r.log.find("Shader programs: 5 of 5 from the cache"), std::string::npos) << r.log;
    EXPECT_EQ(first[0].image.rgb, first[1].image.rgb);

    const auto files = programFiles(dir / "cache" / "programs");
    ASSERT_EQ(files.size(), 5u);
    for (const auto& f : files) {
        auto b = ProgramCache::read(f);
        ASSERT_TRUE(b) << f;
        std::fill(b->data.begin(), b->data.end(), '?');
        ASSERT_TRUE(ProgramCache::write(f, *b));
    }
    const auto again = RenderRun::run({{"refused", court}}, dir);
    ASSERT_TRUE(again.at(0).ok) << again.at(0).log;
    EXPECT_NE(again[0].log.find("Shader programs: 0 of 5 from the cache"), std::string::npos) << again[0].log;
    EXPECT_EQ(again[0].image.rgb, first[0].image.rgb);
    for (const auto& f : files) {
        const auto b = ProgramCache::read(f);
        ASSERT_TRUE(b) << f;
        EXPECT_NE(b->data, std::vector<char>(b->data.size(), '?')) << f;
    }
}
#endif
