/*
 * Holds the opening steps common to GameWinManager and GameOverManager. It keeps no state of its
 * own: the panel passes in its marker of the last level end, and the rest comes from the store and
 * the game's managers.
 */
#include "game/rewards/EndScreenSteps.h"

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/core/GameManager.h"
#include "game/core/GameStore.h"
#include "game/core/SavedKeys.h"
#include "game/core/UIManager.h"
#include "game/services/AdsManager.h"

using Tolvan::ZovoDade::GameManager;

namespace {

// The key holder registers its way into the locker room with the game flow controller.
bool keyHolderPresent() { return static_cast<bool>(GameManager::toLockerSceneHook()); }

}  // namespace

// Compares the running count of level ends with the caller's marker. A marker of -1 and a count of
// 4 give true and store 4; the next call at 4 gives false.
bool EndScreenSteps::FirstShowing(int& openedFor) {
    const int end = Tolvan::ZovoDade::UIManager::levelEnds();
    if (openedFor == end) return false;
    openedFor = end;
    return true;
}

void EndScreenSteps::OpenLockerRoomIfReady(engine::Component& panel, const char* readyLine, const char* holderLine) {
    if (gameStore().getString(SavedKeys::IsLockerSceneReady, "") != "true") return;
    engine::Debug::log(readyLine);
    if (!keyHolderPresent()) return;
    engine::Debug::log(holderLine);
    // The routine is started on the panel, so it belongs to the screen that opened.
    panel.startRoutine(GameManager::Instance()->SetObjectsStatusInLockerScene(false));
}

void EndScreenSteps::PaceInterstitial(int limit, const char* outerTag, const char* innerTag) {
    if (!GameManager::CountEndScreen(limit)) return;
    engine::guard(outerTag, [innerTag] { engine::guard(innerTag, [] { AdsManager::ins()->ShowInterstitial(); }); });
}
