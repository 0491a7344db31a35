/*
 * Records the state of a list of elements, one entry per element in the order added, so that two
 * layouts can be compared entry by entry. Callers have to add the same elements in the same order
 * each time for equal looks to mean an unchanged layout.
 */
#include "game/presentation/ElementsLook.h"

#include "engine/core/GameObject.h"

bool ElementsLook::showing(const engine::Ref<engine::RectTransform>& e) { return e && e->gameObject().activeInHierarchy(); }

engine::Rect ElementsLook::within(const engine::RectTransform& e) const {
    // A stack's items hang in the stack, one after another: its rectangle has just been asked.
    if (const engine::RectTransform* parent = e.parentElement()) {
        // Skips back over hidden entries to the last shown one. After a stack S come its items A
        // and B: A finds S and takes its rectangle, B finds A and takes the rectangle A hangs in.
        for (auto it = looks_.rbegin(); it != looks_.rend(); ++it) {
            if (!it->shown || !it->element) continue;
            if (it->element == parent) return it->rect;
            if (it->element->parentElement() == parent) return it->within;
            break;
        }
    }
    return e.parentRect();
}

void ElementsLook::add(const engine::RectTransform* e, bool shown) {
    if (e && shown) {
        const engine::Rect in = within(*e);
        looks_.push_back({e, true, e->transform().version(), e->rectWithin(in), in});
    } else {
        // Place and size are left out, so a hidden element that moves does not make the look
        // differ.
        looks_.push_back({e, false, 0, {}, {}});
    }
}

void ElementsLook::addAll(const std::vector<engine::Ref<engine::RectTransform>>& list) {
    for (const auto& e : list) add(e.get(), showing(e));
}
