/*
 * Times two basic engine costs without any game code: stepping a scene full of nearly idle
 * objects, and creating and destroying a 50-object template. Two small components are registered
 * by name so that the template, written as JSON into a scratch folder, can refer to them. Each
 * benchmark builds its own engine and does its set-up before the timed loop.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"

namespace {
struct Idle : engine::Component {
    float t = 0;
    void update() override { t += engine::Time::deltaTime(); }
};
struct Quiet : engine::Component {
    int n = 0;
};
// The template written below uses these strings as its component types, so a rename has to be made
// in both places.
LOBSHOT_REGISTER(Idle, "Bench.Idle");
LOBSHOT_REGISTER(Quiet, "Bench.Quiet").field("n", &Quiet::n);

engine::EngineConfig quietConfig(const std::filesystem::path& content = {}) {
    engine::EngineConfig c;
    c.contentDir = content;
    return c;
}

// A frame of a scene with 500 idle objects carrying two components each.
void BM_IdleFrame(benchmark::State& state) {
    engine::Engine e(quietConfig());
    for (int i = 0; i < 500; ++i) {
        auto& g = e.createObject("Obj" + std::to_string(i));
        g.addComponent<Idle>();
        g.addComponent<Quiet>();
    }
    // One step outside the loop keeps first-frame work out of the figure.
    e.step(1.0f / 60);
    for (auto _ : state) e.step(1.0f / 60);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// A content folder of this run's own, gone at the end: two runs at once never share a file.
class ScratchContent {
public:
    ScratchContent() {
        std::string dir = (std::filesystem::temp_directory_path() / "lobshot-bench-content-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and dir
        // holds the real name only afterwards.
        if (!::mkdtemp(dir.data()))
            throw std::runtime_error("cannot make a folder under " + std::filesystem::temp_directory_path().string());
        dir_ = dir;
    }
    ~ScratchContent() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would remove the same folder a second time, while the other object still used it.
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

void writeFiftyObjectTemplate(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "templates");
    nlohmann::json root = {{"name", "Root"}, {"components", {{{"type", "Bench.Quiet"}, {"n", 1}}}}};
    auto& kids = root["children"] = nlohmann::json::array();
    for (int i = 0; i < 7; ++i) {
        nlohmann::json c = {{"name", "C" + std::to_string(i)}, {"position", {i, 0, 1}}, {"components", {{{"type", "Bench.Idle"}}}}};
        // "children" starts out null and becomes an array at the first push_back. With one
        // component per object, the tree holds 43 Quiet and 7 Idle.
        for (int k = 0; k < 6; ++k)
            c["children"].push_back({{"name", "L" + std::to_string(k)}, {"components", {{{"type", "Bench.Quiet"}}}}});
        kids.push_back(c);
    }
    std::ofstream(dir / "templates/fifty.json") << root.dump();  // 1 + 7 + 42 = 50 objects
}

void BM_InstantiateDestroy50(benchmark::State& state) {
    // Declared before the engine, so the folder outlives it: locals are destroyed in reverse
    // order.
    const ScratchContent content;
    writeFiftyObjectTemplate(content.dir());
    engine::Engine e(quietConfig(content.dir()));
    e.instantiate("templates/fifty.json");  // warms the template cache, as a level reload does
    e.step(0);
    for (auto _ : state) {
        auto& g = e.instantiate("templates/fifty.json");
        e.destroy(g);
        // A step of zero seconds runs a frame without advancing time, so the figure covers create,
        // destroy and that frame.
        e.step(0);
    }
}
BENCHMARK(BM_InstantiateDestroy50)->Unit(benchmark::kMicrosecond);

}  // namespace
