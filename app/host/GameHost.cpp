/*
 * Sets up an engine from the options and drives it one frame at a time. The constructor's order
 * matters: settings path, log sinks, store, saved-key overrides, platform services, pointer
 * routing, then the first scene, so that each step finds what it reads already in place. frame
 * steps the engine and passes what was heard to the recorder, if there is one. shutdown ends the
 * run once, whether called directly or by the destructor.
 */
#include "app/host/GameHost.h"

#include "app/host/StoreSeed.h"

#include <cstdio>
#include <iostream>

#include "engine/input/PointerRouter.h"
#include "engine/platform/HouseAdNetwork.h"
#include "engine/platform/JsonlAnalytics.h"
#include "engine/platform/SaveNotice.h"
#include "engine/platform/Settings.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Store.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SavedKeys.h"

namespace host {

static engine::EngineConfig configFrom(const HostOptions& o) {
    engine::EngineConfig c;
    c.contentDir = o.contentDir;
    c.seed = o.seed;
    return c;
}

GameHost::GameHost(const HostOptions& options) : options_(options), engine_(std::make_unique<engine::Engine>(configFrom(options))) {
    // Before anything reads the settings: a run with a folder of its own keeps them there.
    engine::Settings::setUserFile(*engine_, engine::DataPaths::settingsFile(options_.dataDir));
    auto& log = engine_->log();
    // Every line starts with the simulated (unscaled) time, so a log reads beside an input script.
    const auto stamp = [this] {
        // The width of nine keeps the columns level: 12.5 is printed as 12.500 with three spaces
        // before it.
        char buf[24];
        std::snprintf(buf, sizeof buf, "%9.3f ", engine_->clock().unscaledTime);
        return std::string(buf);
    };
    if (options_.logToStderr)
        log.addSink([stamp](const engine::LogLine& l) {
            // Info lines carry no level name here, while the log file names the level on each
            // line.
            if (l.level == engine::LogLevel::Info) {
                std::cerr << stamp() << l.text << '\n';
            } else {
                std::cerr << stamp() << '[' << engine::Log::levelName(l.level) << "] " << l.text << '\n';
            }
        });
    if (options_.logFile) {
        // An error in making the folder is not reported by itself; the open below then fails and
        // gives the warning.
        std::error_code ec;
        std::filesystem::create_directories(options_.logFile->parent_path().empty() ? "." : options_.logFile->parent_path(), ec);
        // Appends, so the lines of earlier runs stay.
        logFile_.open(*options_.logFile, std::ios::app);
        if (logFile_)
            log.addSink([this, stamp](const engine::LogLine& l) {
                logFile_ << stamp() << engine::Log::levelName(l.level) << ": " << l.text << '\n' << std::flush;
            });
        else log.warning("Cannot write the log file " + options_.logFile->string());
    }

    const auto storeFile = engine::DataPaths::storeFile(options_.dataDir);
    // Opened after the sinks are added, so warnings about the store reach them.
    engine_->setStore(engine::Store::open(storeFile, [&log](const std::string& w) { log.warning(w); }));
    if (options_.fromLevel) {
        auto batch = engine_->store().batch();
        engine_->store().setInt(SavedKeys::Level, *options_.fromLevel);
        engine_->store().setInt(SavedKeys::GlobalLevelCounter, *options_.fromLevel);
    }
    // Checked before the game was built (optionProblem), so it reads without fault here.
    applyStoreSeed(engine_->store(), readStoreSeed(options_));
    // Comes last to win over both the start level and the seeded keys: starting from 12 with a
    // level number of 40 counts from 40.
    if (options_.levelNumber) engine_->store().setInt(SavedKeys::GlobalLevelCounter, *options_.levelNumber);
    engine_->system<engine::SaveNotice>();
    engine::HouseAdNetwork::install(*engine_);
    engine::JsonlAnalytics::install(*engine_, options_.dataDir);
    // Presses go to the interface first, then to the world.
    auto& ui = engine_->system<engine::UiSystem>();
    engine_->system<engine::PointerRouter>().addUiHitTester([&ui](engine::Vec2 p) { return ui.pick(p); });
    engine_->scenes().loadScene(0);
    engine_->step(0);  // builds the start-up scene
    // Created after the start-up step, which is therefore not recorded; a playback host runs that
    // step itself.
    if (options_.recordFile) recorder_ = std::make_unique<InputRecorder>(*options_.recordFile, options_.seed);
}

GameHost::~GameHost() { shutdown(); }

void GameHost::frame(float dt) {
    // Read before the step moves the clock, because a record carries the time its frame began.
    const double t = engine_->clock().unscaledTime;
    engine_->step(dt);
    if (recorder_) recorder_->frame(*engine_, t, dt);
}

void GameHost::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // Quit goes first, so what the game saves in answer is included in the flush.
    engine_->quit();
    if (engine_->hasStore()) engine_->store().flush();
}

std::string GameHost::storeJson() { return engine_->store().toJson().dump(2); }

}  // namespace host
