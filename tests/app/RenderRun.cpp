/*
 * Runs the game binary under a virtual X display and hands back what it drew, as pixels plus a
 * list of drawn items. RenderRun::run writes one shell script for all the shots, executes it, then
 * builds each result from the files left in the folder. The lookup helpers join the two halves:
 * find picks an item from the list, and centreOf and atScreen turn a screen position into an image
 * pixel. Callers should ask unavailable first, as it gives the reason when such a run cannot work.
 */
#include "tests/app/RenderRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "tests/support/FileText.h"

namespace testing_support {

namespace {
// Single quotes stop the shell expanding anything. A quote inside closes the string, adds an
// escaped one and reopens it, so it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

engine::Color RenderRun::Image::at(int x, int yFromBottom) const {
    x = std::clamp(x, 0, width - 1);
    // Rows are stored from the top while callers count from the bottom: with height 100, 0 gives
    // row 99. Points outside a loaded image are clamped to its edge.
    const int y = std::clamp(height - 1 - yFromBottom, 0, height - 1);
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

// An empty kind matches every kind. The pointer leads into drawList, so it is valid only while
// that list lives unchanged.
const nlohmann::json* RenderRun::Result::find(const std::string& suffix, const std::string& kind) const {
    if (!drawList.contains("items")) return nullptr;
    for (const auto& item : drawList["items"]) {
        const std::string object = item["object"];
        if (object.size() >= suffix.size() && object.compare(object.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            (kind.empty() || item["kind"] == kind))
            return &item;
    }
    return nullptr;
}

engine::Color RenderRun::Result::atScreen(float x, float y) const {
    // The image may differ in size from the engine's screen: with 640 pixels for a 1280-wide
    // screen, x 400 reads column 200.
    const float sx = static_cast<float>(image.width) / drawList.value("screenWidth", image.width);
    const float sy = static_cast<float>(image.height) / drawList.value("screenHeight", image.height);
    return image.at(static_cast<int>(x * sx), static_cast<int>(y * sy));
}

engine::Color RenderRun::Result::centreOf(const nlohmann::json& item) const {
    return atScreen((item["min"][0].get<float>() + item["max"][0].get<float>()) * 0.5f,
                    (item["min"][1].get<float>() + item["max"][1].get<float>()) * 0.5f);
}

std::string RenderRun::unavailable() {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) return "xvfb-run is not installed";
    if (!std::filesystem::exists(LOBSHOT_BINARY)) return "the lobshot binary is missing";
#ifndef LOBSHOT_WINDOW_TESTS
    return "this build has no window";
#else
    return {};
#endif
}

std::vector<RenderRun::Result> RenderRun::run(const std::vector<Shot>& shots, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::string script = "set -u\n";
    for (const auto& s : shots) {
        std::string cmd = "env LOBSHOT_DRAW_LIST=" + quote((dir / (s.name + ".json")).string());
        for (const auto& e : s.env) cmd += " " + quote(e);
        cmd += " " + quote(LOBSHOT_BINARY) + " --quiet --log " + quote((dir / (s.name + ".log")).string()) + " --screenshot " +
               quote((dir / (s.name + ".png")).string());
        for (const auto& a : s.args) cmd += " " + quote(a);
        // The script does not use set -e, so the shots after a failed one still run.
        script += cmd + " > " + quote((dir / (s.name + ".out")).string()) + " 2>&1\n";
    }
    std::ofstream(dir / "run.sh") << script;
    // A private home for settings, saves and the game's caches (the driver keeps its own, warm), the
    // software renderer, no sound card.
    const std::string env = "env XDG_CONFIG_HOME=" + quote((dir / "config").string()) + " XDG_DATA_HOME=" + quote((dir / "data").string()) +
                            " XDG_STATE_HOME=" + quote((dir / "state").string()) + " LOBSHOT_CACHE_DIR=" + quote((dir / "cache").string()) +
                            " LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy";
    // The exit status is not consulted; a shot is judged by the files it leaves.
    [[maybe_unused]] const int status =
        std::system(("xvfb-run -a " + env + " sh " + quote((dir / "run.sh").string()) + " > /dev/null 2>&1").c_str());

    std::vector<Result> results;
    for (const auto& s : shots) {
        Result r;
        r.log = readFile(dir / (s.name + ".out")) + readFile(dir / (s.name + ".log"));
        int w = 0, h = 0, n = 0;
        if (unsigned char* px = stbi_load((dir / (s.name + ".png")).c_str(), &w, &h, &n, 3)) {
            r.image = {w, h, std::vector<unsigned char>(px, px + static_cast<std::size_t>(w) * h * 3)};
            stbi_image_free(px);
            // With exceptions off, a malformed list parses to a discarded value, which leaves ok
            // false, as does a screenshot that will not load.
            r.drawList = nlohmann::json::parse(readFile(dir / (s.name + ".json")), nullptr, false);
            r.ok = !r.drawList.is_discarded();
        }
        results.push_back(std::move(r));
    }
    return results;
}

}  // namespace testing_support
