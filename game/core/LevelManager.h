#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/core/Level.h"

namespace Tolvan::ZovoDade {

// Picks the catalogue level to play, builds it under levelParent and moves through the catalogue.
class LevelManager : public engine::Component {
public:
    std::vector<Level> levels;
    LOBSHOT_STATIC(int, currentLevel, 1)
    LOBSHOT_STATIC(int, GlobalLevelCounter, 0)
    engine::Ref<engine::Transform> levelParent;
    std::vector<engine::Prefab> Key;  // only the first is used
    std::vector<engine::Ref<engine::Transform>> KeyPositions;
    int MaxUniqeLevels = 24;
    std::vector<engine::Prefab> BonusBallByRewardedVideo;
    std::vector<engine::Ref<engine::GameObject>> BonusBallByRewardedVidePositions;
    bool Testing = false;
    int levelNumber = 1;
    int StartingLevelCubs = 0;
    engine::Ref<engine::GameObject> speach_bubble;
    engine::Ref<engine::GameObject> BallTextCounterParent;
    LOBSHOT_STATIC(engine::Ref<LevelManager>, inst)
    // Broken catalogue records are reported at the first read of a run, not at every reload.
    LOBSHOT_STATIC(bool, catalogueChecked, false)

private:
    void Advance(bool won);
    bool DisableDiscriptionForOnce = true;

public:
    float keyPaddingDown = 1.0f;

private:
    bool once = true;

public:
    // Where the catalogue comes from when the scene lists no levels.
    std::string catalogue = "catalogue.json";
    // Every this many level numbers a win leads to the prize room scene (0: never).
    int prizeRoomEvery = 0;
    std::string prizeRoomScene = "PrizeRoom";

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    void OnLoad();
    void LoadNextLevel();
    // The same after a won level: the prize room may be due on the way.
    void LoadNextLevelAfterWin();
    void LoadBackLevel();
    void RestartLevel();
    void InstantiateBonusBallsRewardedVideos(int BallCounter);

    // The catalogue records of a catalogue file; throws engine::ContentError when it is broken.
    // With `bad` given, a broken record is reported to it and kept without a template instead.
    using BadEntry = std::function<void(const engine::ContentError&)>;
    static std::vector<Level> ReadCatalogue(engine::ContentLoader& loader, const std::string& path, const BadEntry& bad = {});

    bool bonusBallOffered() const { return !once; }

private:
    void LoadLevel(int id);
    void Save();
    void DropKey();
    void ReloadScene();
    void LogCounters();
    void ShowSpeechBubble();
    void HideSpeechBubble();
};

}  // namespace Tolvan::ZovoDade
