/*
 * Shows one trophy variant, picked by the stored tournament count, and hides the others.
 */
#include "game/modes/tournament/Cup.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/core/SavedKeys.h"

LOBSHOT_REGISTER(::Cup, "Cup").field("cups", &::Cup::cups);

void Cup::awake() {
    for (auto& c : cups)
        if (c) c->setActive(false);
    if (cups.empty()) return;
    // With 3 cups, a count of 4 picks index 1 and a count of -1 picks index 2.
    const int n = static_cast<int>(cups.size());
    // A negative count (a hand-edited store) still picks a variant.
    const int i = ((engine().store().getInt(SavedKeys::Tournament, 0) % n) + n) % n;
    if (cups[i]) cups[i]->setActive(true);
}
