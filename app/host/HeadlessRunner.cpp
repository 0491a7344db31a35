#include "app/host/HeadlessRunner.h"

#include <iostream>
#include <optional>

#include "app/host/InputScript.h"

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
    const float dt = options.frameTime;
    long long frames = 0;
    for (;;) {
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && e.clock().unscaledTime >= *options.seconds - 1e-9) break;
        if (!options.frames && !options.seconds && !driver && (!script || script->finished())) break;
        if (e.quitRequested()) break;
        if (script && !driver && script->framed()) {
            // A recording runs at its own frame times.
            const auto dt = script->feedFrame(e);
            if (!dt) break;
            game.frame(*dt);
            ++frames;
            continue;
        }
        if (script && !driver) script->feed(e);
        if (driver && driver(e)) {
            // A driver (the autoplayer) goes first; a script then plays on from where it stopped.
            if (!script) break;
            driver = nullptr;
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
