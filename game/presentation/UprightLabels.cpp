/*
 * Gathers the Text components below the object once, in start, then sets the ones that are turned
 * back to the identity rotation in each lateUpdate. Labels added after start are not tracked.
 */
#include "game/presentation/UprightLabels.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

LOBSHOT_REGISTER(UprightLabels, "UprightLabels");

void UprightLabels::start() {
    for (auto* label : getComponentsInChildren<engine::Text>(true)) labels_.emplace_back(label);
    lateUpdate();
}

void UprightLabels::lateUpdate() {
    // Written only when turned: every write marks the label's layout changed.
    for (const auto& label : labels_)
        if (label && std::abs(label->transform().rotation().w) < 1 - 1e-6f) label->transform().setRotation(engine::Quat(1, 0, 0, 0));
}
