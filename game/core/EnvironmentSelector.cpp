#include "game/core/EnvironmentSelector.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/core/SavedKeys.h"

LOBSHOT_REGISTER(EnvironmentSelector, "EnvironmentSelector").field("Environments", &EnvironmentSelector::Environments);

void EnvironmentSelector::awake() {
    auto& store = engine().store();
    int e = store.getInt(SavedKeys::CurrentEnvironmentCounter, 0);
    const int n = store.getInt(SavedKeys::GlobalLevelCounter, 1);
    engine::Debug::log("CurrentEnvironment " + std::to_string(e));
    const int count = static_cast<int>(Environments.size());
    if (count == 0) return;
    const std::string once = SavedKeys::IsSelectedEnvirommentbefore + std::to_string(n);
    // Every fifth level number moves on, once: a replay keeps the look chosen then.
    if (n % 5 == 0 && store.getString(once, "false") == "false") {
        // The mark and the switch are saved together: a mark alone would skip the switch for good.
        auto batch = store.batch();
        store.setString(once, "true");
        e = (e + 1) % count;
        store.setInt(SavedKeys::CurrentEnvironmentCounter, e);
    }
    // A stored index past the list (fewer environments than before) shows the first one.
    if (e < 0 || e >= count) e = 0;
    for (int i = 0; i < count; ++i)
        if (Environments[i]) Environments[i]->setActive(i == e);
}
