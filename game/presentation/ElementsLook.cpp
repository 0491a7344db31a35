#include "game/presentation/ElementsLook.h"

#include "engine/core/GameObject.h"

bool ElementsLook::showing(const engine::Ref<engine::RectTransform>& e) { return e && e->gameObject().activeInHierarchy(); }

void ElementsLook::add(const engine::RectTransform* e, bool shown) {
    if (e && shown) {
        const engine::Rect within = e->parentRect();
        looks_.push_back({e, true, e->transform().version(), e->rectWithin(within), within});
    } else {
        looks_.push_back({e, false, 0, {}, {}});
    }
}

void ElementsLook::addAll(const std::vector<engine::Ref<engine::RectTransform>>& list) {
    for (const auto& e : list) add(e.get(), showing(e));
}
