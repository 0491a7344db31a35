#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Consts.h"
#include "game/core/BallManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalLevelManager.h"
#include "game/core/UIManager.h"
#include "game/services/AdsManager.h"
#include "tests/support/ScriptedAds.h"
#include "tests/support/TestEngine.h"

namespace rewards_testing {

// The shipped "Game" scene with a started ad service whose answers the test scripts.
struct Rewards {
    testing_support::TestEngine t;
    testing_support::ScriptedAds& ads = testing_support::ScriptedAds::install(t.engine);

    explicit Rewards(int coins = -1) {
        if (coins >= 0) store().setInt(Consts::AvilableCoins, coins);
        auto& service = t.engine.createObject("AdsManager");
        service.addComponent<AdsManager>();
        t.frames(1);
        ads.finishInitializing();
        load();
    }

    // Loads "Game" with a stand-in level: its settings and its targets (none hit yet).
    void load(bool bonusLevel = false, int targets = 3) {
        t.engine.scenes().loadScene("Game");
        t.frames(1);
        auto& holder = t.engine.createObject("LevelSettings");
        holder.setActive(false);  // only its flags are wanted
        auto& settings = holder.addComponent<LocalLevelManager>();
        settings.isBonusLevel = bonusLevel;
        LocalLevelManager::inst() = &settings;
        balls().ballPrefab.path = "templates/shooting/dot.json";  // any template serves as a ball here
        game().StartGame();
        t.frames(1);
        // After the scene's own level set-up, which counts the real level's cups.
        game().levelManager->StartingLevelCubs = targets;
        game().CupsLeft(targets);
    }
    void hitATarget() { game().CupsLeft(game().CupsLeft() - 1); }

    engine::Store& store() { return t.engine.store(); }
    int coins() { return store().getInt(Consts::AvilableCoins, 0); }
    Tolvan::ZovoDade::GameManager& game() { return *Tolvan::ZovoDade::GameManager::Instance(); }
    Tolvan::ZovoDade::UIManager& ui() { return *Tolvan::ZovoDade::UIManager::inst(); }
    Tolvan::ZovoDade::BallManager& balls() { return *Tolvan::ZovoDade::BallManager::inst(); }

    // An object of the scene by its path from a root ("UI/GameWinUI/Panel/NextLevel").
    engine::GameObject& at(const std::string& path) {
        const auto slash = path.find('/');
        for (auto& o : t.engine.objects()) {
            if (o->destroyPending() || o->transform().parent() || o->name() != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return *o;
            if (auto* found = o->transform().find(path.substr(slash + 1))) return found->gameObject();
        }
        throw std::runtime_error("no object " + path);
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    std::string text(const std::string& path) { return at(path).getComponent<engine::Text>()->text; }
    // Presses a button as a finger would reach it: only when it takes input.
    bool press(const std::string& path) { return at(path).getComponent<engine::Button>()->click(); }

    // The screens as the flow controller opens them.
    void win() {
        game().GameWin();
        t.seconds(1.6f);
    }
    void lose() { game().GameOver(); }

    // A rewarded video that plays to the end after the press that asked for it.
    void videoReady() { ads.rewardedReady = true; }
    void watchTheVideo() { testing_support::ScriptedAds::reward(ads.rewardedEvents); }
};

}  // namespace rewards_testing
