#include "app/host/HeadlessRunner.h"

#include <iostream>
#include <optional>

#include "app/host/InputScript.h"
#include "engine/render/ParticleSimulation.h"

namespace host {

int runHeadless(const HostOptions& options, FrameDriver driver) {
    std::optional<InputScript> script;
    if (options.inputScript) {
        try {
            script = InputScript::load(*options.inputScript);
        } catch (const std::exception& e) {
            std::cerr << e.what() << '\n';
            return 2;
        }
    }
    GameHost game(options);
    auto& e = game.engine();
    e.system<engine::ParticleSimulation>().setDrawn(false);  // nobody sees a headless run's particles
    const float dt = options.frameTime;
    long long frames = 0;
    // After an autoplayed start the script plays on from where the autoplayer stopped; any other
    // driver watches while the script plays.
    bool scriptWaits = options.autoplay && driver && script;
    for (;;) {
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && e.clock().unscaledTime >= *options.seconds - 1e-9) break;
        if (!options.frames && !options.seconds && !driver && (!script || script->finished())) break;
        if (e.quitRequested()) break;
        if (script && !scriptWaits && script->framed()) {
            // A recording runs at its own frame times.
            const auto recorded = script->feedFrame(e);
            if (!recorded) break;
            if (driver && driver(e)) break;
            game.frame(*recorded);
            ++frames;
            continue;
        }
        if (script && !scriptWaits) script->feed(e);
        if (driver && driver(e)) {
            if (!scriptWaits) break;
            driver = nullptr;
            scriptWaits = false;
            script->startAt(e.clock().unscaledTime);
        }
        game.frame(dt);
        ++frames;
    }
    game.shutdown();
    if (options.printStore) std::cout << game.storeJson() << std::endl;
    return 0;
}

}  // namespace host
