#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiSystem::addCanvas(Canvas& c) {
    removeCanvas(c);
    canvases_.emplace_back(&c);
}

void UiSystem::removeCanvas(Canvas& c) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// Every active object under the root canvases, back to front, parents before their children, with
// its own rectangle and its parent's (local spaces, canvas units).
template <class Fn>
void UiSystem::visit(Fn fn) {
    struct Entry {
        GameObject* object;
        Rect parentRect;
    };
    std::vector<Entry> stack;
    for (Canvas* c : canvases()) {
        stack.push_back({&c->gameObject(), {}});
        while (!stack.empty()) {
            const Entry e = stack.back();
            stack.pop_back();
            GameObject& g = *e.object;
            if (!g.activeInHierarchy() || g.destroyPending()) continue;
            auto* canvas = g.getComponent<Canvas>();
            auto* rt = g.getComponent<RectTransform>();
            const bool rootCanvas = canvas && canvas == c;
            Rect own;
            if (rootCanvas || (canvas && !rt)) {
                own = canvas->localRect();
            } else if (rt) {
                own = rt->rectIn(e.parentRect);
            }
            fn(g, rootCanvas ? canvas : nullptr, rt, own, e.parentRect);
            const auto& kids = g.transform().children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({&(*it)->gameObject(), own});
        }
    }
}

void UiSystem::refresh() {
    visit([](GameObject&, Canvas* rootCanvas, RectTransform* rt, const Rect&, const Rect& parentRect) {
        if (rootCanvas) {
            rootCanvas->place();
        } else if (rt) {
            rt->syncIn(parentRect);
        }
    });
}

std::vector<const Graphic*> UiSystem::drawList() {
    refresh();
    std::vector<const Graphic*> out;
    visit([&](GameObject& g, Canvas*, RectTransform*, const Rect&, const Rect&) {
        for (auto* gr : g.getComponents<Graphic>())
            if (gr->enabled()) out.push_back(gr);
    });
    return out;
}

Component* UiSystem::pick(Vec2 screenPos) {
    refresh();
    struct Candidate {
        GameObject* object;
        Component* element;
    };
    std::vector<Candidate> hits;
    visit([&](GameObject& g, Canvas*, RectTransform* rt, const Rect& own, const Rect&) {
        if (!rt) return;
        Component* element = nullptr;
        for (auto* gr : g.getComponents<Graphic>())
            if (gr->enabled() && gr->raycastTarget) element = gr;
        if (!element)
            if (auto* b = g.getComponent<Button>(); b && b->enabled()) element = b;
        if (!element) return;
        const auto local = rt->toLocalNoSync(screenPos);
        if (!local || !own.contains(*local)) return;
        if (!CanvasGroup::blocksRaycastsFor(g)) return;
        hits.push_back({&g, element});
    });
    if (hits.empty()) return nullptr;
    const Candidate& front = hits.back();
    for (Transform* t = &front.object->transform(); t; t = t->parent()) {
        if (auto* b = t->gameObject().getComponent<Button>(); b && b->enabled()) return b;
        if (auto* c = t->gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
    return front.element;
}

Component* UiSystem::press(Vec2 screenPos) {
    Component* hit = pick(screenPos);
    if (auto* b = dynamic_cast<Button*>(hit)) b->click();
    return hit;
}

float UiSystem::scaleFactor(const Canvas* canvas) const {
    if (canvas) return canvas->scaleFactor();
    return Canvas::scaleFor({float(engine_.screenWidth()), float(engine_.screenHeight())}, {1080, 1920}, 0.5f);
}

Vec2 UiSystem::screenToCanvas(Vec2 screen, const Canvas* canvas) const { return screen / scaleFactor(canvas); }

Vec2 UiSystem::canvasToScreen(Vec2 point, const Canvas* canvas) const { return point * scaleFactor(canvas); }

Rect UiSystem::screenRect(RectTransform& element) const { return element.screenRect(); }

}  // namespace engine
