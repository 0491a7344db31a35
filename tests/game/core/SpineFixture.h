/*
 * Sets up a small "Game" scene for tests of the game flow, the screens and the sounds without
 * building a level. Spine installs a recording audio backend and counting hooks first and loads
 * the scene after that, so what happens during start-up is noted too. Tests then act through the
 * managers and read the counters, the heard sounds and the screens.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/LocalLevelManager.h"
#include "game/core/UIManager.h"
#include "game/presentation/SoundManager.h"
#include "tests/support/TestEngine.h"

namespace spine_testing {

inline const std::filesystem::path kSpineContent = std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/core/spine";

// One started voice: the name of its clip and the pitch it started with.
struct HeardSound {
    std::string clip;
    float pitch;
};

// Keeps what the engine asked to play, in order.
class RecordingAudio : public engine::AudioBackend {
public:
    // Holds a reference and no copy, so a test sees each sound in its own list as soon as it
    // starts.
    explicit RecordingAudio(std::vector<HeardSound>& heard) : heard_(heard) {}
    void start(int, std::shared_ptr<const engine::AudioClip> clip, const engine::VoiceParams& p) override {
        heard_.push_back({clip->name(), p.pitch});
    }
    // Later changes, stops and volume are ignored; only starts are recorded.
    void change(int, const engine::VoiceParams&) override {}
    void stop(int) override {}
    void setMasterVolume(float) override {}

private:
    std::vector<HeardSound>& heard_;
};

// The fixture "Game" scene: controller, UI manager, screens, progress bar, sounds; the level's
// settings are made by hand so the level code stays out of these tests.
struct Spine {
    testing_support::TestEngine t{1, kSpineContent};
    std::vector<HeardSound> heard;
    int crowdCalls = 0, wheelCalls = 0, zombieStops = 0;

    // With loadNow false the scene is not loaded yet, so a test can prepare the store first and
    // then call load itself.
    explicit Spine(bool cupBased = true, bool zombie = false, bool loadNow = true) {
        t.engine.system<engine::AudioSystem>().setBackend(std::make_unique<RecordingAudio>(heard));
        using Tolvan::ZovoDade::UIManager;
        // The hooks capture this, so the fixture must stay where it was built: a copy or move
        // would leave them counting in the old object.
        UIManager::crowdLevelWonHook() = [this] { ++crowdCalls; };
        UIManager::wheelMeterHook() = [this] { ++wheelCalls; };
        UIManager::stopZombieSpawningHook() = [this] { ++zombieStops; };
        if (loadNow) load(cupBased, zombie);
    }

    // Loads "Game" and lets its components start.
    void load(bool cupBased = true, bool zombie = false) {
        t.engine.scenes().loadScene("Game");
        t.frames(1);
        auto& holder = t.engine.createObject("LevelSettings");
        holder.setActive(false);  // stays asleep: only its flags are wanted
        auto& settings = holder.addComponent<LocalLevelManager>();
        settings.isCupBasedLevel = cupBased;
        settings.isZombieLevel = zombie;
        // The sleeping component is put in place as the instance by hand, and the frame after it
        // runs with these settings.
        LocalLevelManager::inst() = &settings;
        t.frames(1);
    }

    Tolvan::ZovoDade::GameManager& game() { return *Tolvan::ZovoDade::GameManager::Instance(); }
    Tolvan::ZovoDade::UIManager& ui() { return *Tolvan::ZovoDade::UIManager::inst(); }
    SoundManager& sound() { return *SoundManager::inst(); }
    Tolvan::ZovoDade::GameManager::GameState state() { return Tolvan::ZovoDade::GameManager::gameState(); }
    bool winShown() { return ui().gameWinUI->activeSelf(); }
    bool loseShown() { return ui().gameOverUI->activeSelf(); }
    int timesHeard(const std::string& clip) const {
        int n = 0;
        // The comparison adds 1 for each exact match of the clip name.
        for (auto& h : heard) n += h.clip == clip;
        return n;
    }
};

}  // namespace spine_testing
