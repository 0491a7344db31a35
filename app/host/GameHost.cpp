#include "app/host/GameHost.h"

#include <charconv>
#include <cmath>
#include <iostream>

#include "engine/input/PointerRouter.h"
#include "engine/platform/HouseAdNetwork.h"
#include "engine/platform/JsonlAnalytics.h"
#include "engine/platform/SaveNotice.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Store.h"
#include "engine/ui/UiSystem.h"

namespace host {

static engine::EngineConfig configFrom(const HostOptions& o) {
    engine::EngineConfig c;
    c.contentDir = o.contentDir;
    c.seed = o.seed;
    return c;
}

// "KEY=VALUE" from the command line: a whole number is saved as an int, a decimal as a float,
// anything else (a whole number past an int too) as text.
static void saveSetting(engine::Store& store, const std::string& kv) {
    const auto eq = kv.find('=');
    const std::string key = kv.substr(0, eq), value = kv.substr(eq + 1);
    const char* first = value.data();
    const char* last = first + value.size();
    int whole = 0;
    if (auto [end, ec] = std::from_chars(first, last, whole); !value.empty() && ec == std::errc() && end == last) {
        store.setInt(key, whole);
        return;
    }
    // Only a decimal is a float: a whole number past an int would be saved rounded.
    const bool decimal = value.find_first_of(".eE") != std::string::npos;
    float real = 0;
    if (auto [end, ec] = std::from_chars(first, last, real); decimal && ec == std::errc() && end == last && std::isfinite(real)) {
        store.setFloat(key, real);
        return;
    }
    store.setString(key, value);
}

GameHost::GameHost(const HostOptions& options) : options_(options), engine_(std::make_unique<engine::Engine>(configFrom(options))) {
    auto& log = engine_->log();
    if (options_.logToStderr)
        log.addSink([](const engine::LogLine& l) {
            if (l.level == engine::LogLevel::Info) {
                std::cerr << l.text << '\n';
            } else {
                std::cerr << '[' << engine::Log::levelName(l.level) << "] " << l.text << '\n';
            }
        });
    if (options_.logFile) {
        std::error_code ec;
        std::filesystem::create_directories(options_.logFile->parent_path().empty() ? "." : options_.logFile->parent_path(), ec);
        logFile_.open(*options_.logFile, std::ios::app);
        if (logFile_)
            log.addSink([this](const engine::LogLine& l) {
                logFile_ << engine::Log::levelName(l.level) << ": " << l.text << '\n' << std::flush;
            });
        else log.warning("Cannot write the log file " + options_.logFile->string());
    }

    const auto storeFile = engine::DataPaths::storeFile(options_.dataDir);
    engine_->setStore(engine::Store::open(storeFile, [&log](const std::string& w) { log.warning(w); }));
    if (options_.fromLevel) {
        auto batch = engine_->store().batch();
        engine_->store().setInt("Level", *options_.fromLevel);
        engine_->store().setInt("GlobalLevelCounter", *options_.fromLevel);
    }
    if (!options_.storeSettings.empty()) {
        auto batch = engine_->store().batch();
        for (const auto& kv : options_.storeSettings) saveSetting(engine_->store(), kv);
    }
    engine_->system<engine::SaveNotice>();
    engine::HouseAdNetwork::install(*engine_);
    engine::JsonlAnalytics::install(*engine_, options_.dataDir);
    // Presses go to the interface first, then to the world.
    auto& ui = engine_->system<engine::UiSystem>();
    engine_->system<engine::PointerRouter>().addUiHitTester([&ui](engine::Vec2 p) { return ui.pick(p); });
    engine_->scenes().loadScene(0);
    engine_->step(0);  // builds the start-up scene
}

GameHost::~GameHost() { shutdown(); }

void GameHost::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    engine_->quit();
    if (engine_->hasStore()) engine_->store().flush();
}

std::string GameHost::storeJson() { return engine_->store().toJson().dump(2); }

}  // namespace host
