/*
 * Combines the fade and gate settings of the canvas groups above an object. Each query climbs from
 * the object towards the root through one shared walk, multiplying alphas or and-ing flags. With
 * no group on the way the result is neutral: alpha 1 and both flags true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

LOBSHOT_REGISTER(CanvasGroup, "CanvasGroup")
    .field("alpha", &CanvasGroup::alpha)
    .field("interactable", &CanvasGroup::interactable)
    .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
    .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

CanvasGroup::CanvasGroup() {
    markInterfacePart();
    UiSystem::notePartAdded();
}

namespace {
// Calls fn for every enabled group from the object up, until one ignores its parents. One group
// an object counts.
template <class Fn> void forGroups(const GameObject& g, Fn fn) {
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        auto* group = RectTransform::groupOn(t->gameObject());
        // A disabled group is passed over whole, so its ignoreParentGroups does not stop the walk
        // either.
        if (!group || !group->enabled()) continue;
        fn(*group);
        // Checked after fn, so the group that cuts off its parents still applies itself.
        if (group->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::alphaFor(const GameObject& g) {
    float a = 1;
    forGroups(g, [&](const CanvasGroup& c) { a *= c.alpha; });
    return a;
}

bool CanvasGroup::interactableFor(const GameObject& g) {
    bool on = true;
    forGroups(g, [&](const CanvasGroup& c) { on = on && c.interactable; });
    return on;
}

bool CanvasGroup::blocksRaycastsFor(const GameObject& g) {
    bool on = true;
    forGroups(g, [&](const CanvasGroup& c) { on = on && c.blocksRaycasts; });
    return on;
}

}  // namespace engine
