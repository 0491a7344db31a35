/*
 * Shows the tournament button only if the saved level counter has reached fromLevel when the
 * object starts, and checks it again before loading the court.
 */
#include "game/modes/tournament/TournamentEntry.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Store.h"
#include "game/core/SavedKeys.h"

namespace RallexAsset {

LOBSHOT_REGISTER(TournamentEntry, "RallexAsset.TournamentEntry")
    .field("fromLevel", &TournamentEntry::fromLevel)
    .field("courtScene", &TournamentEntry::courtScene)
    .method("Enter", &TournamentEntry::Enter);

// A missing counter reads as 1, which keeps the default threshold of 19 closed.
bool TournamentEntry::open() const { return engine().store().getInt(SavedKeys::GlobalLevelCounter, 1) >= fromLevel; }

void TournamentEntry::start() { gameObject().setActive(open()); }

void TournamentEntry::Enter() {
    if (!open()) return;
    engine::SceneLoader::LoadScene(courtScene);
}

}  // namespace RallexAsset
