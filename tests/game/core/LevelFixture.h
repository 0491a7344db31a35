#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/BallManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalLevelManager.h"
#include "game/core/UIManager.h"
#include "tests/support/TestEngine.h"

namespace level_testing {

inline const std::filesystem::path kLevelContent = std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/levels";

// The "Game" scene (of the fixture content, or of the game's own with an empty path) with its level, ball and UI managers, over the small catalogue of
// tests/fixtures/levels/catalogue.json (13 levels; see the catalogue for which is which).
struct Levels {
    testing_support::TestEngine t;

    explicit Levels(std::uint32_t seed = 1, const std::filesystem::path& content = kLevelContent) : t(seed, content) {}

    engine::Store& store() { return t.engine.store(); }
    // Loads a scene and lets the level manager build its level and the level start.
    void load(const std::string& scene = "Game") {
        t.engine.scenes().loadScene(scene);
        t.frames(3);
    }
    // Plays the given catalogue level next, as a saved game would.
    void loadLevel(int id, const std::string& scene = "Game") {
        store().setInt("Level", id);
        load(scene);
    }

    Tolvan::ZovoDade::GameManager& game() { return *Tolvan::ZovoDade::GameManager::Instance(); }
    Tolvan::ZovoDade::LevelManager& levels() { return *Tolvan::ZovoDade::LevelManager::inst(); }
    Tolvan::ZovoDade::BallManager& balls() { return *Tolvan::ZovoDade::BallManager::inst(); }
    Tolvan::ZovoDade::UIManager& ui() { return *Tolvan::ZovoDade::UIManager::inst(); }
    LocalLevelManager& settings() { return *LocalLevelManager::inst(); }
    Tolvan::ZovoDade::GameManager::GameState state() { return Tolvan::ZovoDade::GameManager::gameState(); }
    bool winShown() { return ui().gameWinUI->activeSelf(); }
    bool loseShown() { return ui().gameOverUI->activeSelf(); }

    // By root path, active or not.
    engine::GameObject& object(const std::string& path) {
        const auto slash = path.find('/');
        for (auto* g : t.engine.findObjectsOfType<engine::Transform>(true)) {
            if (g->parent() || g->gameObject().destroyPending() || g->gameObject().name() != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return g->gameObject();
            if (auto* found = g->find(path.substr(slash + 1))) return found->gameObject();
        }
        throw std::runtime_error("no object " + path);
    }
    std::string text(const std::string& path) { return object(path).getComponent<engine::Text>()->text; }
    // The level instance under the level parent.
    engine::GameObject& level() { return *object("Main/Level").child(0); }
    int levelId() { return Tolvan::ZovoDade::LevelManager::currentLevel(); }
    std::string levelName() { return level().name(); }
};

}  // namespace level_testing
