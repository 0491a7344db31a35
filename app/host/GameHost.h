#pragma once
#include <fstream>
#include <memory>

#include "app/host/HostOptions.h"
#include "app/host/InputRecorder.h"
#include "engine/core/Engine.h"

namespace host {

// Builds a running game: engine, store, log sinks, platform defaults, the start-up scene.
// The window and the headless runner both drive one of these.
class GameHost {
public:
    explicit GameHost(const HostOptions& options);
    ~GameHost();

    engine::Engine& engine() { return *engine_; }
    const HostOptions& options() const { return options_; }
    void frame(float dt);
    // Sends quit to the game (it saves what it must) and flushes the store.
    void shutdown();
    // Every saved key as one JSON object.
    std::string storeJson();

private:
    HostOptions options_;
    std::ofstream logFile_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<InputRecorder> recorder_;
    bool shutDown_ = false;
};

}  // namespace host
