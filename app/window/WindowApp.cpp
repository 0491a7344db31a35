#include "app/window/WindowApp.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include "app/host/Autoplayer.h"
#include "app/host/GameHost.h"
#include "app/host/InputScript.h"
#include "app/window/CurlHttpClient.h"
#include "app/window/GlRenderer.h"
#include "app/window/InputMapper.h"
#include "app/window/OffscreenTarget.h"
#include "app/window/ProgramCache.h"
#include "app/window/QuitHint.h"
#include "app/window/Screenshot.h"
#include "app/window/SdlAudioBackend.h"
#include "app/window/SdlUrlOpener.h"
#include "app/window/SdlVibration.h"
#include "app/window/SdlWindow.h"
#include "app/window/WindowSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/platform/Settings.h"

namespace window {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr long long kScreenshotFrames = 60;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// SDL for as long as the run lasts.
struct SdlSession {
    bool ok;
    SdlSession() : ok(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~SdlSession() { SDL_Quit(); }
};

std::filesystem::path fontFile() {
    if (const char* f = std::getenv("LOBSHOT_FONT"); f && *f) return f;
    std::error_code ec;
    return std::filesystem::exists(kFont, ec) ? kFont : kFallbackFont;
}

int windowSize(int v, int fallback) { return v >= 120 && v <= 8192 ? v : fallback; }

// The game sees a phone-sized screen whatever the window: 1920 pixels high and as wide as the
// window's proportions make it. Pixel-tuned rules (finger travel per world unit, input scripts)
// then behave as on the device and as headless, and the window only changes the sharpness.
constexpr int kLogicalHeight = 1920;
void logicalSize(int drawableW, int drawableH, int& w, int& h) {
    h = kLogicalHeight;
    w = std::max(1, static_cast<int>(std::lround(static_cast<double>(drawableW) * kLogicalHeight / std::max(drawableH, 1))));
}

// What drives the game besides a player: the input script and the autoplayer.
struct Drivers {
    std::optional<host::InputScript> script;
    std::optional<host::Autoplayer> player;
    bool enabled = true;
    // Feeds this frame's input; true when the autoplayer is done with its levels.
    bool feed(engine::Engine& e) {
        if (!enabled) return false;
        if (script) script->feed(e);
        return player && player->frame(e);
    }
};

// The object LOBSHOT_SCREENSHOT_WHEN names ("UI/GameWinUI"): once it shows, the drivers stop and
// the picture is taken a second later, when its opening animations are over.
engine::GameObject* awaited(engine::Engine& e, const char* path) {
    auto* g = path && *path ? e.find(path) : nullptr;
    return g && g->activeInHierarchy() ? g : nullptr;
}

// LOBSHOT_SCREENSHOT_AFTER=SECONDS: how long after the awaited object shows (default 1 s).
double settleSeconds() {
    const char* after = std::getenv("LOBSHOT_SCREENSHOT_AFTER");
    const double s = after && *after ? std::atof(after) : 1.0;
    return std::clamp(s, 0.0, 10.0);
}

std::string frameLine(double workMs, const GlRenderer::Stats& s) {
    char line[96];
    std::snprintf(line, sizeof line, "%.1f ms  %d draws  %d meshes (%d still)", workMs, s.drawCalls, s.meshes, s.stillMeshes);
    return line;
}

int screenshot(host::GameHost& game, Drivers& drivers, GlRenderer& renderer, int w, int h) {
    const auto& o = game.options();
    auto& e = game.engine();
    OffscreenTarget target(w, h);
    int lw, lh;
    logicalSize(w, h, lw, lh);
    e.setScreenSize(lw, lh);
    const char* when = std::getenv("LOBSHOT_SCREENSHOT_WHEN");
    const long long frames = o.frames.value_or(o.seconds ? 0 : kScreenshotFrames);
    long long settle = -1;  // frames left once the awaited object shows
    for (long long i = 0; settle != 0; ++i) {
        if (settle < 0 && (o.seconds ? e.clock().unscaledTime >= *o.seconds - 1e-9 : i >= frames)) break;
        if (e.quitRequested()) break;
        if (settle < 0 && awaited(e, when)) {
            drivers.enabled = false;
            settle = std::max(1LL, static_cast<long long>(std::lround(settleSeconds() / o.frameTime)));
        }
        if (settle > 0) --settle;
        if (drivers.feed(e)) {
            if (!when || !*when) break;
            drivers.enabled = false;  // done playing; keep going until the awaited object shows
        }
        game.frame(o.frameTime);
    }
    if (when && *when && !awaited(e, when)) std::cerr << "lobshot: " << when << " never showed; the picture is of the last frame\n";
    const char* drawList = std::getenv("LOBSHOT_DRAW_LIST");
    renderer.keepRecords(drawList && *drawList);
    target.bind();
    // Twice, as a window shows a frame that stays still: the second comes from the still layer.
    renderer.render(e, w, h);
    renderer.render(e, w, h);
    if (std::getenv("LOBSHOT_FRAME_OVERLAY")) {
        // The read-out of a drawn frame: draw once to count, then again with the count shown.
        renderer.setOverlay(frameLine(0, renderer.stats()));
        renderer.render(e, w, h);
    }
    std::string error;
    if (!writeScreenshot(*o.screenshot, w, h, &error)) {
        std::cerr << "lobshot: " << error << '\n';
        return 1;
    }
    if (drawList && *drawList) writeDrawList(drawList, w, h, lw, lh, renderer.records());
    return 0;
}

}  // namespace

int runWindowed(const WindowOptions& options) {
    const auto started = Clock::now();
    Drivers drivers;
    if (options.inputScript) {
        try {
            drivers.script = host::InputScript::load(*options.inputScript);
        } catch (const std::exception& ex) {
            std::cerr << ex.what() << '\n';
            return 2;
        }
    }
    if (options.autoplay)
        drivers.player.emplace(host::Autoplayer::Options{.levels = options.levels, .out = &std::cerr, .tournaments = options.tournaments});
    const bool shot = options.screenshot.has_value();
    // The sounds are made on the side while the game starts, so no first play waits for its samples.
    std::jthread clipMaker;
    if (!shot) clipMaker = std::jthread(&engine::ClipSynth::makeAll);
    SdlSession sdl;
    if (!sdl.ok) {
        std::cerr << "lobshot: cannot open a window here (" << SDL_GetError() << "). Run with --headless to play without one.\n";
        return 1;
    }

    const bool timings = std::getenv("LOBSHOT_TIMINGS") != nullptr;
    auto phase = [&](const char* what) {
        // LOBSHOT_TIMINGS=1 reports the start-up steps (for the start-up benchmark).
        if (!timings) return;
        const auto wall =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        std::cerr << "lobshot: " << what << " after " << static_cast<int>(since(started) * 1000) << " ms (wall clock " << wall << ")\n";
    };
    host::GameHost game(options);
    phase("game built");
    auto& e = game.engine();
    const auto& settings = e.system<engine::Settings>();
    const int width = windowSize(settings.windowWidth, 540), height = windowSize(settings.windowHeight, 960);

    std::optional<SdlWindow> win;
    std::optional<GlRenderer> renderer;
    try {
        win.emplace("lobshot", width, height, shot);
        phase("window open");
        const auto programs = ProgramCache::folderFor(options.dataDir);
        // A first start builds the shader programs in a context of its own: the driver's compiler
        // goes with it, and the game's context only loads them back.
        const bool kept = GlRenderer::programsKept(programs);
        if (!kept) win->inScratchContext([&] { GlRenderer::keepPrograms(programs); });
        if (!kept) e.log().info("Shader programs: built for the cache");
        renderer.emplace(fontFile(), e.contentDir() / "sprites", programs);
        // LOBSHOT_STILL_LAYER=0 draws every mesh every frame (to compare, or for a driver that balks).
        if (const char* still = std::getenv("LOBSHOT_STILL_LAYER"); still && std::string(still) == "0") renderer->useStillLayer(false);
    } catch (const std::exception& ex) {
        std::cerr << "lobshot: " << ex.what() << '\n';
        return 1;
    }
    e.log().info("Shader programs: " + std::to_string(renderer->programsLoaded()) + " of " + std::to_string(renderer->programCount()) +
                 " from the cache");
    phase("renderer ready");
    if (shot) {
        const int rc = screenshot(game, drivers, *renderer, width, height);
        game.shutdown();
        return rc;
    }

    // The real platform: rumble, the browser, the network, the speakers.
    auto vibration = std::make_unique<SdlVibration>();
    SdlVibration* rumble = vibration.get();
    e.platform().vibration = std::move(vibration);
    e.platform().opener = std::make_unique<SdlUrlOpener>();
    e.platform().http = std::make_unique<CurlHttpClient>(engine::Settings::current().timeAuthority);
    auto& audio = e.system<engine::AudioSystem>();
    if (auto backend = SdlAudioBackend::open()) {
        audio.setBackend(std::move(backend));
    } else {
        e.log().info(std::string("No audio device (") + SDL_GetError() + "); playing without sound");
    }
    phase("audio open");

    SDL_GL_SetSwapInterval(1);
    int refreshRate = 60;
    if (SDL_DisplayMode mode; SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(win->get()), &mode) == 0 && mode.refresh_rate > 0)
        refreshRate = mode.refresh_rate;
    InputMapper mapper;
    int laidOutW = 0, laidOutH = 0;  // the drawable size the game was last laid out for
    auto resize = [&] {
        int ww, wh, dw, dh;
        win->size(ww, wh);
        win->drawableSize(dw, dh);
        laidOutW = dw, laidOutH = dh;
        int lw, lh;
        logicalSize(dw, dh, lw, lh);
        mapper.setSizes(ww, wh, lw, lh);
        e.setScreenSize(lw, lh);
    };
    resize();
    int keptW = width, keptH = height;  // the windowed size, kept across full screen

    auto last = Clock::now();
    // F3 (or LOBSHOT_FRAME_OVERLAY=1) shows the time of the last frames' work and their draw calls.
    bool overlay = std::getenv("LOBSHOT_FRAME_OVERLAY") != nullptr;
    double workMs = 0;
    QuitHint quitHint(e);
    long long frames = 0;
    bool running = true;
    while (running) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        resize();
                        if (!win->fullscreen()) win->size(keptW, keptH);
                    } else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        e.pause(true);
                        audio.setPaused(true);
                    } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) {
                        e.pause(false);
                        audio.setPaused(false);
                    }
                    break;
                case SDL_CONTROLLERDEVICEADDED:
                    rumble->controllerAdded(ev.cdevice.which);
                    break;
                case SDL_CONTROLLERDEVICEREMOVED:
                    rumble->controllerRemoved(ev.cdevice.which);
                    break;
                case SDL_KEYDOWN:
                    if (ev.key.repeat) break;
                    if (ev.key.keysym.sym == SDLK_F11) win->toggleFullscreen(keptW, keptH);
                    if (ev.key.keysym.sym == SDLK_F3) overlay = !overlay;
                    // The game hears every Esc (it goes back); a quick second one leaves.
                    if (ev.key.keysym.sym == SDLK_ESCAPE && quitHint.escape(since(started))) running = false;
                    break;
                default:
                    break;
            }
            mapper.handle(ev, e.input());
        }
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (drivers.feed(e)) running = false;
        quitHint.update(since(started));
        game.frame(frames == 0 || options.steadyFrames ? options.frameTime : dt);
        if (e.quitRequested()) running = false;
        int dw, dh;
        win->drawableSize(dw, dh);
        // Not every size change comes as an event (none does on a bare X server).
        if (dw != laidOutW || dh != laidOutH) resize();
        renderer->setOverlay(overlay ? frameLine(workMs, renderer->stats()) : std::string());
        renderer->render(e, dw, dh);
        win->swap();
        workMs += (since(now) * 1000 - workMs) * 0.1;  // smoothed over about ten frames
        if (++frames == 1) {
            phase("first frame");
            // What the first frame need not wait for.
            SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
        if (options.frames && frames >= *options.frames) running = false;
        if (options.seconds && e.clock().unscaledTime >= *options.seconds) running = false;
        // The game's frame-rate cap, else the display's rate: a display without vertical sync
        // (a virtual one, say) would otherwise spin as fast as it can.
        if (const int fps = e.clock().targetFrameRate > 0 ? e.clock().targetFrameRate : refreshRate; fps > 0) {
            const double spare = 1.0 / fps - since(now);
            if (spare > 0.002) SDL_Delay(static_cast<Uint32>((spare - 0.001) * 1000));
        }
    }

    if (!win->fullscreen()) win->size(keptW, keptH);
    std::string error;
    if ((keptW != width || keptH != height) && !WindowSettings::save(engine::Settings::userFile(e), keptW, keptH, &error))
        e.log().warning(error);
    game.shutdown();
    if (options.printStore) std::cout << game.storeJson() << std::endl;
    return drivers.player ? drivers.player->finish() : 0;
}

}  // namespace window
