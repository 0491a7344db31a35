// Window benchmarks; run under a display, e.g.
//   xvfb-run -a env LIBGL_ALWAYS_SOFTWARE=1 build/lobshot_bench --benchmark_filter=Window
// (LOBSHOT_BENCH_BINARY=path starts that game instead for the start-up and memory figures).
#ifdef LOBSHOT_WINDOW_BENCH
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/host/GameHost.h"
#include "app/window/GlRenderer.h"
#include "app/window/OffscreenTarget.h"
#include "app/window/SdlWindow.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

extern char** environ;

namespace {

const std::filesystem::path kFixture = std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/app";
constexpr int kW = 540, kH = 960;

// A level as the game shows one: the fixture court, a row of cups, the dotted arc, the
// play-screen interface.
void dressAsLevel(engine::Engine& e) {
    for (int i = 0; i < 6; ++i) {
        auto& cup = e.createObject("Cup" + std::to_string(i));
        cup.transform().setPosition(engine::Vec3(-1.5f + 0.6f * static_cast<float>(i), 0.3f, 6.5f + 0.3f * static_cast<float>(i % 2)));
        auto& r = cup.addComponent<engine::MeshRenderer>();
        r.shape = engine::MeshShape::Cup;
        r.size = engine::Vec3(0.45f, 0.55f, 0.45f);
        r.material().color = engine::Color(0.9f, 0.2f + 0.1f * static_cast<float>(i), 0.2f);
    }
    for (int i = 0; i < 20; ++i) {
        const float t = static_cast<float>(i) / 19.0f;
        auto& dot = e.createObject("Dot" + std::to_string(i));
        dot.transform().setPosition(engine::Vec3(0, 1.2f + 4 * t * (1 - t) * 1.4f, 0.5f + t * 6));
        auto& r = dot.addComponent<engine::MeshRenderer>();
        r.shape = engine::MeshShape::Sphere;
        r.size = engine::Vec3(0.07f);
        r.segments = 10;
        r.material().unlit = true;
    }
    auto* canvas = e.find("Canvas");
    for (int i = 0; i < 8; ++i) {
        auto& g = e.createObject("Panel" + std::to_string(i), &canvas->transform());
        auto& rt = g.addComponent<engine::RectTransform>();
        rt.setAnchors(engine::Vec2(0.5f, 1), engine::Vec2(0.5f, 1));
        rt.setAnchoredPosition(engine::Vec2(-420 + 120.0f * static_cast<float>(i), -420));
        rt.setSizeDelta(engine::Vec2(100, 100));
        auto& img = g.addComponent<engine::Image>();
        img.sprite = i % 2 ? "coin" : "rounded";
        auto& label = e.createObject("Label", &g.transform()).addComponent<engine::Text>();
        label.gameObject().addComponent<engine::RectTransform>().setSizeDelta(engine::Vec2(100, 100));
        label.text = std::to_string(10 * i);
        label.fontSize = 40;
    }
}

// Processor time of every thread of the process (the software rasteriser works on many).
double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

struct Session {
    Session() {
        SDL_Init(SDL_INIT_VIDEO);
        window.emplace("lobshot bench", kW, kH, true);
        renderer.emplace("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", kFixture / "sprites");
        target.emplace(kW, kH);
    }
    ~Session() {
        target.reset(), renderer.reset(), window.reset();
        SDL_Quit();
    }
    std::optional<window::SdlWindow> window;
    std::optional<window::GlRenderer> renderer;
    std::optional<window::OffscreenTarget> target;
};

std::unique_ptr<engine::Engine> levelEngine() {
    engine::EngineConfig c;
    c.contentDir = kFixture;
    auto e = std::make_unique<engine::Engine>(c);
    e->setStore(engine::Store::open(":memory:"));
    e->setScreenSize(1080, 1920);
    e->scenes().loadScene(0);
    e->step(0);
    dressAsLevel(*e);
    return e;
}

// One frame of a typical level at 540x960: the engine's step, the drawing, and waiting for the
// software rasteriser to finish it.
void BM_WindowFrameTypicalLevel(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("needs a display (xvfb-run)");
    Session s;
    auto e = levelEngine();
    for (int i = 0; i < 10; ++i) {  // shaders built, glyphs and sprites made
        e->step(1.0f / 60);
        s.target->bind();
        s.renderer->render(*e, kW, kH);
        glFinish();
    }
    const double cpu0 = processCpuSeconds();
    for (auto _ : state) {
        e->step(1.0f / 60);
        s.target->bind();
        s.renderer->render(*e, kW, kH);
        glFinish();
    }
    state.counters["cpuMsAllThreads"] = (processCpuSeconds() - cpu0) * 1000 / static_cast<double>(state.iterations());
    state.counters["meshes"] = s.renderer->stats().meshes;
    state.counters["drawCalls"] = s.renderer->stats().drawCalls;
}
BENCHMARK(BM_WindowFrameTypicalLevel)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly();

// The same for the game's own first level, tutorial overlay and all, two seconds in; without
// the still layer every mesh is drawn every frame, as while the camera moves.
void gameLevelFrames(benchmark::State& state, bool stillLayer) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("needs a display (xvfb-run)");
    Session s;
    s.renderer->useStillLayer(stillLayer);
    const auto data = std::filesystem::temp_directory_path() / ("lobshot-bench-data-" + std::to_string(::getpid()));
    host::HostOptions o;
    o.dataDir = data;
    o.logToStderr = false;
    host::GameHost game(o);
    auto& e = game.engine();
    e.setScreenSize(1080, 1920);
    for (int i = 0; i < 120; ++i) {
        game.frame(1.0f / 60);
        s.target->bind();
        s.renderer->render(e, kW, kH);
        glFinish();
    }
    const double cpu0 = processCpuSeconds();
    for (auto _ : state) {
        game.frame(1.0f / 60);
        s.target->bind();
        s.renderer->render(e, kW, kH);
        glFinish();
    }
    state.counters["cpuMsAllThreads"] = (processCpuSeconds() - cpu0) * 1000 / static_cast<double>(state.iterations());
    state.counters["meshes"] = s.renderer->stats().meshes;
    state.counters["drawCalls"] = s.renderer->stats().drawCalls;
    game.shutdown();
    std::filesystem::remove_all(data);
}
void BM_WindowFrameGameLevel(benchmark::State& state) { gameLevelFrames(state, true); }
BENCHMARK(BM_WindowFrameGameLevel)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly();
void BM_WindowFrameGameLevelEveryMesh(benchmark::State& state) { gameLevelFrames(state, false); }
BENCHMARK(BM_WindowFrameGameLevelEveryMesh)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly();

struct Run {
    double firstFrame = -1;  // seconds from the start
    long peakKb = 0;
    std::string err;
};

// Starts the game in a window for some frames, in a scratch home, and watches it.
Run runGame(const char* frames) {
    Run run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // LOBSHOT_BENCH_BINARY measures another build, an older one say, at the same moment.
    const char* other = std::getenv("LOBSHOT_BENCH_BINARY");
    std::string bin = other && *other ? other : LOBSHOT_BINARY, quiet = "--quiet", framesFlag = "--frames", count = frames;
    char* argv[] = {bin.data(), quiet.data(), framesFlag.data(), count.data(), nullptr};
    pid_t pid = 0;
    const auto started = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        run.err = "cannot start lobshot";
        return run;
    }
    // The line the game writes right after presenting its first frame.
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        run.err.append(buf, static_cast<std::size_t>(n));
        if (run.firstFrame < 0 && run.err.find("first frame") != std::string::npos)
            run.firstFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKb = usage.ru_maxrss;
    return run;
}

// The game's cache outlives the repetitions as it outlives a player's runs: only the first start
// builds the shader programs.
struct ScratchCache {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("lobshot-bench-cache-" + std::to_string(::getpid()));
    ScratchCache() { setenv("LOBSHOT_CACHE_DIR", dir.c_str(), 1); }
    ~ScratchCache() { std::filesystem::remove_all(dir); }
};

struct ScratchHome {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("lobshot-bench-" + std::to_string(::getpid()));
    ScratchHome() {
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) setenv(v, (dir / v).c_str(), 1);
        static const ScratchCache cache;
        setenv("LOBSHOT_TIMINGS", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~ScratchHome() { std::filesystem::remove_all(dir); }
};

// From starting the program to its first frame on the screen.
void BM_WindowStartToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("needs a display (xvfb-run)");
    ScratchHome home;
    long peakKb = 0;
    for (auto _ : state) {
        const Run r = runGame("3");
        if (r.firstFrame < 0) return state.SkipWithError(("no first frame: " + r.err).c_str());
        peakKb = std::max(peakKb, r.peakKb);
        state.SetIterationTime(r.firstFrame);
    }
    state.counters["peakRssMB"] = static_cast<double>(peakKb) / 1024.0;
}
// One start per repetition: the median is the figure (a loaded machine makes a slow start now and then).
BENCHMARK(BM_WindowStartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly();

// Peak resident memory of five seconds of play: the splash, then a level of the game.
void BM_WindowResidentMemory(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("needs a display (xvfb-run)");
    ScratchHome home;
    long peakKb = 0;
    for (auto _ : state) {
        const Run r = runGame("300");
        peakKb = std::max(peakKb, r.peakKb);
        state.SetIterationTime(1);
    }
    state.counters["peakRssMB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_WindowResidentMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace
#endif
