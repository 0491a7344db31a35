/*
 * Holds the amounts one prize pays and adds them to the saved coins, diamonds and key holder,
 * leaving out those that are zero.
 */
#include "game/minigames/Prize.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/store/Store.h"
#include "game/core/Consts.h"
#include "game/core/SavedKeys.h"
#include "game/meta/KeyHolderManager.h"

LOBSHOT_REGISTER(Prize, "Prize")
    .field("coins", &Prize::coins)
    .field("diamonds", &Prize::diamonds)
    .field("keys", &Prize::keys)
    .field("caption", &Prize::caption)
    .check([](const Prize& p) -> std::string {
        // PayInto adds the numbers as they are, so a negative one would take from the purse.
        if (p.coins < 0 || p.diamonds < 0 || p.keys < 0) return "a prize pays nothing negative";
        return {};
    });

void Prize::PayInto(engine::Store& store) const {
    if (coins) store.addInt(Consts::AvilableCoins, coins);
    if (diamonds) store.addInt(SavedKeys::Diamonds, diamonds);
    for (int i = 0; i < keys; ++i) KeyHolderManager::StoreKey(kKeyHolderSize);
}
