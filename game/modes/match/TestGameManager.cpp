#include "game/modes/match/TestGameManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "game/core/LevelManager.h"
#include "engine/audio/AudioSource.h"
#include "game/modes/match/Rallex_BallClone.h"
#include "game/modes/match/Rallex_OpponentClone.h"
#include "game/modes/match/Rallex_PlayerClone.h"
#include "game/shooting/NewBallController2.h"

namespace RallexAsset {

LOBSHOT_REGISTER(TestGameManager, "RallexAsset.TestGameManager")
    .with([](auto& b) { RallyReferee::addFields(b); })
    .method("Home", &TestGameManager::Home);

void TestGameManager::awake() {
    inst() = this;
    BallsInstantiatedCounter = 0;
}

void TestGameManager::start() {
    // The swipe belongs to the match player here; the aimed launch, routines and all, sleeps.
    if (auto aim = NewBallController2::inst()) aim->gameObject().setActive(false);
    if (const std::string missing = missingContent(); !missing.empty()) {
        skipBrokenLevel(missing);
        return;
    }
    ChooseColorScheme();
    player->SetBar(true);
    SetAudio(false);
}

// A match without its pieces cannot be played or lost: say what is missing and go on.
void TestGameManager::skipBrokenLevel(const std::string& missing) {
    broken_ = true;
    std::string file = "level";
    auto levels = Tolvan::ZovoDade::LevelManager::inst();
    if (levels)
        for (const auto& entry : levels->levels)
            if (entry.id == Tolvan::ZovoDade::LevelManager::currentLevel()) file = entry.levelPrefab.path;
    engine::Debug::logError(file + ": " + gameObject().name() + "#RallexAsset.TestGameManager: '" + missing +
                            "' is missing; the match cannot be played, going on to the next level");
    if (levels) levels->LoadNextLevel();
}

// The match goes on after it is decided: each decided point records another result.
engine::Routine TestGameManager::Done(bool won) {
    co_await engine::WaitSeconds{0.25f};
    recordMatch(won);
    Serve();
}

void TestGameManager::Home() { engine().clock().timeScale = 1; }

}  // namespace RallexAsset
