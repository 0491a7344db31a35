/*
 * Chooses the level to play from saved progress, builds its template in the scene and writes
 * progress back. On waking it fills the record list from the scene or the catalogue file; on start
 * it turns the stored number into a record, clears the parent and builds the template. Going
 * forward or back does not swap levels in place: the new numbers are saved, a scene is loaded, and
 * the next manager picks them up from the store. The current level, the global counter and the
 * read catalogues are static, so they outlast those loads.
 */
#include "game/core/LevelManager.h"

#include <unordered_map>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/BallManager.h"
#include "game/core/Cup.h"
#include "game/core/GameManager.h"
#include "game/core/GameStore.h"
#include "game/core/Key.h"
#include "game/core/LocalLevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/Tags.h"
#include "game/core/TransformExtensions.h"
#include "game/minigames/PrizeRoom.h"
#include "game/presentation/SoundManager.h"

namespace Tolvan::ZovoDade {

namespace {
// Each catalogue as read, by its path.
using Catalogues = std::unordered_map<std::string, std::vector<Level>>;
LOBSHOT_STATIC(Catalogues, readCatalogues)
}  // namespace

LOBSHOT_REGISTER(LevelManager, "Tolvan.ZovoDade.LevelManager")
    .field("levels", &LevelManager::levels)
    .field("levelParent", &LevelManager::levelParent)
    .field("Key", &LevelManager::Key)
    .field("KeyPositions", &LevelManager::KeyPositions)
    .field("MaxUniqeLevels", &LevelManager::MaxUniqeLevels)
    .field("BonusBallByRewardedVideo", &LevelManager::BonusBallByRewardedVideo)
    .field("BonusBallByRewardedVidePositions", &LevelManager::BonusBallByRewardedVidePositions)
    .field("Testing", &LevelManager::Testing)
    .field("levelNumber", &LevelManager::levelNumber)
    .field("speach_bubble", &LevelManager::speach_bubble)
    .field("BallTextCounterParent", &LevelManager::BallTextCounterParent)
    .field("keyPaddingDown", &LevelManager::keyPaddingDown)
    .field("catalogue", &LevelManager::catalogue)
    .field("prizeRoomEvery", &LevelManager::prizeRoomEvery)
    .field("prizeRoomScene", &LevelManager::prizeRoomScene)
    .method("LoadNextLevel", &LevelManager::LoadNextLevel)
    .method("LoadBackLevel", &LevelManager::LoadBackLevel)
    .method("RestartLevel", &LevelManager::RestartLevel);

// A document without a proper "levels" list throws even when a callback is given; only faults
// inside a single record are passed to it. The result has one record per list entry, in file
// order.
std::vector<Level> LevelManager::ReadCatalogue(engine::ContentLoader& loader, const std::string& path, const BadEntry& bad) {
    const engine::Json& doc = loader.document(path);
    engine::LoadContext ctx(loader, path);
    if (!doc.is_object() || !doc.contains("levels")) ctx.fail("a catalogue needs a list \"levels\"");
    engine::LoadContext::Scope s(ctx, "levels");
    const engine::Json& list = doc["levels"];
    if (!list.is_array()) ctx.fail("expected a list, found " + engine::jsonTypeName(list));
    std::vector<Level> out(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::LoadContext::Scope entry(ctx, i);
        try {
            engine::readField(out[i], list[i], ctx);
        } catch (const engine::ContentError& e) {
            // Without a callback the first broken record ends the whole read.
            if (!bad) throw;
            bad(e);
            // The record keeps its place and id, so the others keep theirs; with no template it
            // is skipped when its turn comes.
            Level kept;
            // The id may itself be the broken field, so it gets its own try; it then falls back to
            // 0, and a search for a positive id passes the record by.
            try {
                if (list[i].is_object() && list[i].contains("id")) engine::readField(kept.id, list[i]["id"], ctx);
            } catch (const engine::ContentError&) {
                kept.id = 0;
            }
            // Replaces the whole record, because the failed read may have filled some of its
            // fields already.
            out[i] = kept;
        }
    }
    return out;
}

void LevelManager::awake() {
    // The first manager to wake becomes the shared instance; a later one does not displace it.
    if (!inst()) inst() = this;
    // Levels listed in the scene take precedence, and the catalogue file is then not read at all.
    if (levels.empty() && !catalogue.empty()) {
        // Read once a run: its file is read once anyway, and every level change wakes a manager.
        auto& known = readCatalogues();
        if (const auto it = known.find(catalogue); it != known.end()) {
            levels = it->second;
        } else {
            try {
                // The flag is raised before the read, so a read that throws still counts as the
                // first. A failed catalogue is not stored and is tried again by the next manager,
                // but its single records are not reported twice.
                const bool report = !catalogueChecked();
                catalogueChecked() = true;
                levels = ReadCatalogue(engine().content(), catalogue, [report](const engine::ContentError& e) {
                    if (report) engine::Debug::logError(e.what());
                });
                known.emplace(catalogue, levels);
            } catch (const engine::ContentError& e) {
                engine::Debug::logError(e.what());
            }
        }
    }
    // Overrides whatever the scene set. Broken records count too: 30 entries with 2 broken still
    // give 30, which keeps the number comparable with stored level numbers.
    MaxUniqeLevels = static_cast<int>(levels.size());
}

void LevelManager::LogCounters() {
    engine::Debug::log("local Level" + std::to_string(gameStore().getInt(SavedKeys::Level, 1)));
    engine::Debug::log("GlobalLevelCounter" + std::to_string(gameStore().getInt(SavedKeys::GlobalLevelCounter, 1)));
}

// The order matters: OnLoad builds the level and sets the cup count, which is then kept as the
// starting count for the progress bar and the bonus ball. The bubble comes last because it reads
// the settings of the level just built.
void LevelManager::start() {
    LogCounters();
    GlobalLevelCounter() = gameStore().getInt(SavedKeys::GlobalLevelCounter, 1);
    OnLoad();
    StartingLevelCubs = GameManager::Instance()->CupsLeft();
    ShowSpeechBubble();
}

void LevelManager::OnLoad() {
    // Test mode plays the fixed number and leaves the stored level unread.
    if (Testing) {
        LoadLevel(levelNumber);
        return;
    }
    if (levels.empty()) {
        // Drawing and saving levels from an empty catalogue would count the level number up on
        // every reload; better to play nothing.
        engine::Debug::logError("The level catalogue is empty; no level to load.");
        return;
    }
    int stored = gameStore().getInt(SavedKeys::Level, 1);
    if (stored < 1 && SaveManager::SavesEnabled()) {
        // A level below the first (a damaged or hand-edited save) starts the catalogue again.
        engine::Debug::logWarning("Stored level " + std::to_string(stored) + " is before the catalogue; starting at level 1");
        stored = 1;
        currentLevel() = 1;
        Save();
    }
    // Happens, for example, when the save comes from a longer catalogue: with 30 records and a
    // stored 31, a random level is drawn and the global counter goes up by one. The drawn number
    // is saved, so the next load finds a stored level within range and does not count again.
    if (stored > MaxUniqeLevels) {
        auto batch = gameStore().batch();
        GlobalLevelCounter() = engine::saturatingAdd(GlobalLevelCounter(), 1);
        gameStore().setInt(SavedKeys::GlobalLevelCounter, GlobalLevelCounter());
        currentLevel() = engine::Random::Range(1, static_cast<int>(levels.size()) - 1);
        Save();
    } else {
        // With saves switched off, play begins at level 1 whatever the store holds.
        currentLevel() = SaveManager::SavesEnabled() ? stored : 1;
    }
    LoadLevel(currentLevel());
}

// Clears the old level, then looks the id up. A record that is absent, has no template or fails to
// build hands over to LoadNextLevel, which saves a new number and reloads the scene, so each of
// those branches must return at once.
void LevelManager::LoadLevel(int id) {
    if (auto sound = SoundManager::inst()) sound->isGameEnd = false;
    if (levelParent) TransformExtensions::DestroyChildren(*levelParent);

    const Level* entry = nullptr;
    // Matches by id, not by position in the list; with duplicate ids the first record wins.
    for (auto& l : levels)
        if (l.id == id) {
            entry = &l;
            break;
        }
    if (!entry) {
        LoadNextLevel();
        return;
    }
    // Reached only when id 0 itself was asked for. It steps on within the same scene instead of
    // reloading.
    if (entry->id == 0) {
        currentLevel() += 1;
        Save();
        LoadLevel(currentLevel());
        return;
    }
    // Ids can run past the count when the numbering has gaps: among 10 records, id 12 is found but
    // replaced by a random draw.
    if (entry->id > static_cast<int>(levels.size())) {
        currentLevel() = engine::Random::Range(1, static_cast<int>(levels.size()) - 1);
        Save();
        LoadLevel(currentLevel());
        return;
    }

    if (!entry->levelPrefab) {
        // Its catalogue record was broken; the error was logged when the catalogue was read.
        LoadNextLevel();
        return;
    }
    auto& game = *GameManager::Instance();
    game.StartGame();
    engine::GameObject* level = nullptr;
    try {
        level = &engine().instantiate(entry->levelPrefab, levelParent.get());
    } catch (const engine::ContentError& e) {
        // A level that does not load is skipped.
        engine::Debug::logError(e.what());
        LoadNextLevel();
        return;
    }
    // Counted from the built objects rather than from the record, so the template alone decides
    // how many cups must be hit.
    game.CupsLeft(static_cast<int>(level->getComponentsInChildren<Cup>().size()));
    // A level without local settings is taken to need the main ball.
    const bool needsBall = !LocalLevelManager::inst() || LocalLevelManager::inst()->isNeedMainBall;
    if (needsBall && game.ballManager) game.ballManager->StartLevel(entry->balls);
    BallManager::SetBasketTags();
    DropKey();
}

// Needs the level to be built already, since it searches the scene for baskets. At most one key
// exists at a time, and a new one comes on rolls 0 and 1 out of 0 to 5, which is one level in
// three on average.
void LevelManager::DropKey() {
    if (engine().findWithTag(Tags::Key) || engine::Random::Range(0, 6) >= 2) return;
    const auto baskets = engine().findObjectsWithTag(Tags::BasketB);
    if (baskets.empty() || Key.empty() || !Key.front()) return;
    // The upper bound of an integer draw is excluded, so with 3 baskets the index is 0, 1 or 2.
    engine::GameObject& basket = *baskets[engine::Random::Range(0, static_cast<int>(baskets.size()))];
    auto& key = engine().instantiate(Key.front());
    // The padding is added to the height: a basket at y 2 with padding 1 puts the key at y 3.
    key.transform().setPosition(basket.transform().position() + engine::Vec3(0, keyPaddingDown, 0));
    // The leading colons are needed because the member list Key hides the component type of the
    // same name here.
    if (auto* rider = key.getComponent<::Key>()) rider->startMoving(true, basket, keyPaddingDown);
}

// LoadLevel also comes this way to skip a record it cannot play; passing false keeps such a skip
// from leading to the prize room.
void LevelManager::LoadNextLevel() { Advance(false); }
void LevelManager::LoadNextLevelAfterWin() { Advance(true); }

void LevelManager::Advance(bool won) {
    LogCounters();
    // Taken before the counter moves, so the prize room is judged by the level just finished and
    // not by the next one.
    const int number = GlobalLevelCounter();
    bool toPrizes = false;
    {
        // The level and the level number move together or not at all.
        auto batch = gameStore().batch();
        if (currentLevel() < MaxUniqeLevels) {
            currentLevel() += 1;
            GlobalLevelCounter() = engine::saturatingAdd(GlobalLevelCounter(), 1);
            gameStore().setInt(SavedKeys::GlobalLevelCounter, GlobalLevelCounter());
        } else {
            currentLevel() = engine::Random::Range(10, static_cast<int>(levels.size()) - 1);
        }
        Save();
        // Recorded with the advance: a restart neither repeats the visit nor skips the level.
        toPrizes = won && PrizeRoom::RecordVisitIfDue(gameStore(), number, prizeRoomEvery);
    }
    // The batch has closed by now, so the new numbers are written before the scene is replaced.
    if (toPrizes) {
        engine().scenes().loadScene(prizeRoomScene);
    } else {
        ReloadScene();
    }
}

// Going back from level 1 stores 0, which OnLoad turns into level 1 again; a current level of 0 or
// less stays as it is.
void LevelManager::LoadBackLevel() {
    if (currentLevel() <= 0) return;
    {
        auto batch = gameStore().batch();
        currentLevel() -= 1;
        GlobalLevelCounter() = engine::saturatingAdd(GlobalLevelCounter(), -1);
        gameStore().setInt(SavedKeys::GlobalLevelCounter, GlobalLevelCounter());
        Save();
    }
    ReloadScene();
}

// Changes no number first, so the reloaded scene starts from the same stored progress.
void LevelManager::RestartLevel() { ReloadScene(); }

void LevelManager::ReloadScene() { engine().scenes().reloadActive(); }

// Writes the level only; code that changes the global counter has to store that itself.
void LevelManager::Save() { SaveManager::SaveValue(SavedKeys::Level, currentLevel()); }

void LevelManager::onApplicationPause(bool paused) {
    if (paused) Save();
}

void LevelManager::onApplicationQuit() { Save(); }

// The argument is ignored; the live ball counter decides. The offer is made only with no balls
// left, in a level that began with at least two cups, and once per manager, so a scene reload
// allows it again.
void LevelManager::InstantiateBonusBallsRewardedVideos(int) {
    if (StartingLevelCubs <= 1 || !once) return;
    if (!BallManager::inst() || BallManager::inst()->ballCounter >= 1) return;
    if (BonusBallByRewardedVideo.empty() || BonusBallByRewardedVidePositions.empty()) return;
    // Cleared before the picks are checked, so drawing an empty slot uses up the offer as well.
    once = false;
    const auto& prefab = BonusBallByRewardedVideo[engine::Random::Range(0, static_cast<int>(BonusBallByRewardedVideo.size()))];
    const auto& spot =
        BonusBallByRewardedVidePositions[engine::Random::Range(0, static_cast<int>(BonusBallByRewardedVidePositions.size()))];
    if (!prefab || !spot) return;
    auto& ball = engine().instantiate(prefab);
    ball.transform().setPosition(spot->transform().position());
}

void LevelManager::ShowSpeechBubble() {
    // The tag ties the bubble to one level: level 3 gives "SpeachPubleForOnce_L30". Only the last
    // tag is stored, so a restart does not show the bubble again, but returning after another
    // level's bubble does.
    const std::string tag = "SpeachPubleForOnce_L" + std::to_string(gameStore().getInt(SavedKeys::Level, 1)) + "0";
    auto settings = LocalLevelManager::inst();
    if (!settings) return;
    if (settings->isHaveSpeachBubble && gameStore().getString(SavedKeys::SpeachPubleForOnce, "") != tag && speach_bubble) {
        gameStore().setString(SavedKeys::SpeachPubleForOnce, tag);
        speach_bubble->setActive(true);
        // HideSpeechBubble shrinks the bubble to nothing, so the full size has to be restored
        // here.
        speach_bubble->transform().setLocalScale(engine::Vec3(1));
        if (speach_bubble->transform().childCount() > 0)
            if (auto* label = speach_bubble->child(0)->getComponent<engine::Text>()) label->setText(settings->SpeachBubbleText);
    }
    // Independent of the bubble: a level played without the main ball has no throws to count down.
    if (!settings->isNeedMainBall && BallTextCounterParent) BallTextCounterParent->setActive(false);
}

void LevelManager::HideSpeechBubble() {
    if (!speach_bubble) return;
    // The object stays active until the one second tween ends. The callback holds its own
    // reference and tests it, since the bubble may be gone by then.
    engine::Tween::scale(speach_bubble->transform(), 0.0f, 1.0f).setEase(engine::Ease::InOutBack).onComplete([bubble = speach_bubble] {
        if (bubble) bubble->setActive(false);
    });
}

void LevelManager::update() {
    // The first press of each level load dismisses the bubble, shown or not.
    if (!DisableDiscriptionForOnce || !engine().input().getMouseButtonDown(0)) return;
    // Cleared so that later presses do not start the closing tween again.
    DisableDiscriptionForOnce = false;
    HideSpeechBubble();
}

}  // namespace Tolvan::ZovoDade
