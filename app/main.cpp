/*
 * Turns the command line into HostOptions and picks one way to run: write the icon, open the
 * window, or run headless with or without the autoplayer. Parsing comes first, then the icon, then
 * the default content folder and the check of the options together, and only then does the game
 * start. The exit code is 1 for a failed icon or an exception reported by main(), 2 for options
 * that do not go together, and otherwise what parsing or the chosen run returns.
 */
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

#include "app/host/Autoplayer.h"
#include "app/host/HeadlessRunner.h"
#include "app/host/OptionCheck.h"
#include "app/host/InstallLayout.h"
#ifdef LOBSHOT_WINDOWED
#include "app/window/WindowApp.h"
#endif

namespace {

int run(int argc, char** argv) {
    host::HostOptions o;
    CLI::App app{"lobshot: drag to aim, release to lob the ball into cups, baskets and nets."};
    app.set_version_flag("--version", "lobshot " LOBSHOT_VERSION);
    std::filesystem::path icon;
    int iconSize = 256;
    app.add_option("--write-icon", icon, "Write the game's icon as a PNG file and exit");
    // The range is checked during parsing, so a size of 8 ends the program before writeIcon() is
    // reached.
    app.add_option("--icon-size", iconSize, "Pixels a side of the icon (default 256)")->check(CLI::Range(16, 1024));
    app.add_flag("--headless", o.headless, "Run without a window at a fixed frame time");
    app.add_option("--frames", o.frames, "Stop after this many frames");
    app.add_option("--seconds", o.seconds, "Stop after this much simulated time");
    // The option is kept so that its count can be asked after parsing; o.frameTime alone cannot
    // tell a typed value from the default.
    const auto* frameTime =
        app.add_option("--frame-time", o.frameTime, "Seconds per frame: headless always (default 1/60), in a window when given")
            ->check(CLI::Range(0.001, 0.3334));
    app.add_option("--data-dir", o.dataDir, "Folder of the saved progress (default: $XDG_DATA_HOME/lobshot)");
    app.add_option("--content-dir", o.contentDir, "Folder of the game content (default: the built-in one)");
    app.add_option("--seed", o.seed, "Seed of the game's random numbers");
    app.add_option("--log", o.logFile, "Append the log to this file as well");
    app.add_flag(
        "--quiet", [&o](std::int64_t) { o.logToStderr = false; }, "Do not write log lines to stderr");
    app.add_option("--from-level", o.fromLevel, "Start at this catalogue level id")->check(CLI::PositiveNumber);
    app.add_option("--level-number", o.levelNumber, "Count the start level as this level number (default: its id)")
        ->check(CLI::PositiveNumber);
    app.add_option("--store", o.storeFile, "Start from the saved keys of this JSON object (as --print-store prints)");
    app.add_option("--set", o.setKeys, "Set a saved key before the start: KEY=VALUE (repeatable)");
    app.add_option("--input-script", o.inputScript, "Play a JSON-lines file of timed touches and presses");
    app.add_option("--record", o.recordFile, "Write the session's input to this file, to play back with --input-script");
    app.add_flag("--print-store", o.printStore, "Print every saved key as JSON when the run ends");
    app.add_flag("--autoplay", o.autoplay, "Let the autoplayer aim and throw (headless)");
    app.add_option("--levels", o.levels, "Autoplay this many levels")->check(CLI::PositiveNumber);
    app.add_option("--tournaments", o.tournaments, "Autoplay: enter the tournament from the play screen and play this many")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", o.screenshot, "Render to this PNG file and exit");
    // This macro returns from run() on a parse error and also after --help or --version, so
    // nothing below happens in those cases.
    CLI11_PARSE(app, argc, argv);
    o.steadyFrames = frameTime->count() > 0;
    // Handled ahead of optionProblem(), so writing an icon does not depend on the game options
    // fitting together.
    if (!icon.empty()) {
        std::string error;
        if (host::InstallLayout::writeIcon(icon, iconSize, &error)) return 0;
        std::cerr << "lobshot: " << error << '\n';
        return 1;
    }
    // An installed game reads the content installed beside it, wherever its sources went.
    if (o.contentDir.empty() && !std::getenv("LOBSHOT_CONTENT_DIR")) o.contentDir = host::InstallLayout::installedContent();
    // Checked after the content folder is filled in, so the check sees the folder that the run
    // will use.
    if (const std::string problem = host::optionProblem(o); !problem.empty()) {
        std::cerr << "lobshot: " << problem << '\n';
        return 2;
    }

#ifdef LOBSHOT_WINDOWED
    // A build with a window leaves here unless --headless was given, so the autoplayer below is
    // reached only by headless runs.
    if (!o.headless) return window::runWindowed(o);
#else
    if (!o.headless) {
        std::cerr << "This build has no window; running headless.\n";
    }
#endif
    if (o.autoplay) {
        host::Autoplayer player({.levels = o.levels, .tournaments = o.tournaments});
        const int rc = host::runHeadless(o, player.driver());
        // A failed run keeps its own code: if runHeadless() gives 3, the result is 3 and finish()
        // is not called. Only after 0 does finish() decide the exit code.
        return rc != 0 ? rc : player.finish();
    }
    return host::runHeadless(o);
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever escapes the game is reported in a line rather than as an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& ex) {
        std::cerr << "lobshot: " << ex.what() << '\n';
        return 1;
    }
}
