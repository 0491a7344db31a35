/*
 * Lays out the interface each frame and answers what to draw and what a press hits. A frame starts
 * with either a full pass over the canvases, when the interface or the screen size changed, or a
 * pass over just the queued transforms. Drawing and picking share one back-to-front walk that also
 * places each element as it goes, so their order agrees. An epoch counter, raised when interface
 * parts come or go, tells the elements to drop their cached component pointers.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Returns the element's cached list, or fills scratch for an object without a RectTransform. In
// that case the reference holds only until scratch is next filled.
const std::vector<Graphic*>& graphicsOf(const GameObject& g, RectTransform* rt, std::vector<Graphic*>& scratch) {
    if (rt) return rt->parts().graphics;
    scratch = g.getComponents<Graphic>();
    return scratch;
}
}  // namespace

void UiSystem::notePartAdded() {
    // Parts can be constructed with no engine or no interface system around; then there is no
    // epoch to raise.
    if (!Engine::hasCurrent()) return;
    if (auto* ui = Engine::current().findSystem<UiSystem>()) ++ui->epoch_;
}

void UiSystem::componentDestroyed(Component& c) {
    if (c.interfacePart()) ++epoch_;
}

void UiSystem::addCanvas(Canvas& c) {
    // Removing first keeps a canvas from being listed twice and moves it to the end of the list.
    removeCanvas(c);
    canvases_.emplace_back(&c);
}

void UiSystem::removeCanvas(Canvas& c) {
    // Entries whose canvas is gone are dropped along the way.
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Stable, so canvases with an equal sortingOrder keep their list order, the later one in
    // front.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

namespace {
// Lays one object out in its parent's rectangle and returns its own (local space, canvas units).
Rect layOutNode(RectTransform* rt, Canvas* canvas, bool rootCanvas, const Rect& parentRect) {
    if (rootCanvas) {
        canvas->place();
    } else if (rt) {
        rt->syncIn(parentRect);
    }
    // A nested canvas with a RectTransform is sized like any element; without one it spans the
    // screen in its own units.
    if (rootCanvas || (canvas && !rt)) return canvas->localRect();
    return rt ? rt->rectIn(parentRect) : Rect{};
}

bool laidOut(const GameObject& g) { return g.activeInHierarchy() && !g.destroyPending(); }

// An element and everything active below it, each in the rectangle its parent hands down.
void layOutTree(GameObject& g, const Rect& parentRect) {
    if (!laidOut(g)) return;
    auto* rt = exactComponent<RectTransform>(g);
    auto* canvas = rt ? rt->parts().canvas : exactComponent<Canvas>(g);
    const Rect own = layOutNode(rt, canvas, canvas && canvas->isRootCanvas(), parentRect);
    // Children get this object's rectangle, so it has to be computed before going down.
    for (auto* child : g.transform().children()) layOutTree(child->gameObject(), own);
}
}  // namespace

// Every active object under the root canvases, back to front, parents before their children, with
// its own rectangle and its parent's (local spaces, canvas units); each is laid out on the way.
template <class Fn> void UiSystem::visit(Fn fn) {
    struct Entry {
        GameObject* object;
        Rect parentRect;
    };
    std::vector<Entry> stack;
    for (Canvas* c : canvases()) {
        stack.push_back({&c->gameObject(), {}});
        while (!stack.empty()) {
            // Copied out, because the pushes below may reallocate the stack.
            const Entry e = stack.back();
            stack.pop_back();
            GameObject& g = *e.object;
            // Skipping here drops the whole subtree, since its children are never pushed.
            if (!laidOut(g)) continue;
            auto* rt = exactComponent<RectTransform>(g);
            auto* canvas = rt ? rt->parts().canvas : exactComponent<Canvas>(g);
            const bool rootCanvas = canvas && canvas == c;
            // Layout first, so that what fn sees is placed for this frame.
            const Rect own = layOutNode(rt, canvas, rootCanvas, e.parentRect);
            fn(g, rootCanvas ? canvas : nullptr, rt, own, e.parentRect);
            const auto& kids = g.transform().children();
            // Pushed in reverse so the first child is popped first: for children A and B, A and
            // everything below it come before B, which therefore lies in front.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({&(*it)->gameObject(), own});
        }
    }
}

UiSystem::LayoutKey UiSystem::layoutKey() const { return {engine_.interfaceEpoch(), engine_.screenWidth(), engine_.screenHeight()}; }

void UiSystem::beginFrame() {
    // The key holds the interface epoch and the screen size; a change in either can move elements
    // that nobody queued.
    if (layoutKey() != laidOut_) {
        refresh();
    } else {
        layOutQueued();
    }
}

void UiSystem::refresh() {
    visit([](GameObject&, Canvas*, RectTransform*, const Rect&, const Rect&) {});
    // Taken after the pass: its own writes are part of the layout it leaves.
    laidOut_ = layoutKey();
    takeQueue();  // all of it was just laid out
    moved_.clear();
    trees_.clear();
}

void UiSystem::takeQueue() {
    auto& queue = engine_.layoutQueue();
    // Swapping hands the engine the emptied lists and lets both sides reuse their storage. It
    // relies on moved_ and trees_ having been cleared after the previous pass, or old entries
    // would go back into the queue.
    moved_.swap(queue.moved);
    trees_.swap(queue.trees);
    for (const auto* list : {&moved_, &trees_})
        for (auto& h : *list)
            if (h->object) static_cast<Transform*>(h->object)->layoutSeen();
}

void UiSystem::layOutQueued() {
    takeQueue();
    // An element's place depends only on its own fields and the sizes above it, so the order of
    // the queue does not matter.
    for (auto& h : moved_) {
        auto* t = static_cast<Transform*>(h->object);
        // The object may have been destroyed or switched off since it was queued.
        if (!t || !laidOut(t->gameObject())) continue;
        if (auto* rt = exactComponent<RectTransform>(t->gameObject())) {
            rt->sync();
        } else if (auto* c = exactComponent<Canvas>(t->gameObject())) {
            c->place();
        }
    }
    for (auto& h : trees_) {
        auto* t = static_cast<Transform*>(h->object);
        if (!t) continue;
        auto* rt = exactComponent<RectTransform>(t->gameObject());
        // The top of a queued subtree has no parent pass to hand it a rectangle, so it asks for
        // its own.
        layOutTree(t->gameObject(), rt ? rt->parentRect() : Rect{});
    }
    moved_.clear();
    trees_.clear();
}

std::vector<Graphic*> UiSystem::drawList() {
    std::vector<Graphic*> out;
    std::vector<Graphic*> scratch;
    visit([&](GameObject& g, Canvas*, RectTransform* rt, const Rect&, const Rect&) {
        for (auto* gr : graphicsOf(g, rt, scratch))
            if (gr->enabled()) out.push_back(gr);
    });
    return out;
}

Component* UiSystem::pick(Vec2 screenPos) {
    struct Candidate {
        GameObject* object;
        Component* element;
    };
    std::vector<Candidate> hits;
    visit([&](GameObject& g, Canvas*, RectTransform* rt, const Rect& own, const Rect&) {
        if (!rt) return;
        Component* element = nullptr;
        // The last match wins, being the one drawn in front on this object.
        for (auto* gr : rt->parts().graphics)
            if (gr->enabled() && gr->raycastTarget) element = gr;
        // A button without a graphic to take presses still counts, using its element's rectangle.
        if (!element) element = RectTransform::buttonOn(g);
        if (!element) return;
        const auto local = rt->toLocalNoSync(screenPos);
        if (!local || !own.contains(*local)) return;
        // Left until after the rectangle test, because it climbs the hierarchy for every element
        // that gets this far.
        if (!CanvasGroup::blocksRaycastsFor(g)) return;
        hits.push_back({&g, element});
    });
    if (hits.empty()) return nullptr;
    // The walk runs back to front, so the last hit is the one in front.
    const Candidate& front = hits.back();
    // A press on a label inside a button goes to the button. The climb ends at the root canvas,
    // whose own button is still considered. With no button found, the front element itself takes
    // the press and hides whatever lies behind it.
    for (Transform* t = &front.object->transform(); t; t = t->parent()) {
        if (auto* b = RectTransform::buttonOn(t->gameObject())) return b;
        if (auto* c = exactComponent<Canvas>(t->gameObject()); c && c->isRootCanvas()) break;
    }
    return front.element;
}

Component* UiSystem::press(Vec2 screenPos) {
    Component* hit = pick(screenPos);
    // The cast gives null for a miss or a plain graphic, so only buttons are clicked.
    if (auto* b = dynamic_cast<Button*>(hit)) b->click();
    return hit;
}

float UiSystem::scaleFactor(const Canvas* canvas) const {
    if (canvas) return canvas->scaleFactor();
    // Without a canvas the default canvas settings apply: a 540x960 screen gives 0.5.
    return Canvas::scaleFor({float(engine_.screenWidth()), float(engine_.screenHeight())}, {1080, 1920}, Canvas::ScreenMatchMode::Expand,
                            0.5f);
}

// Only scales, so the origin stays at the screen's corner, unlike localRect(): at factor 0.5,
// (100, 50) becomes (200, 100).
Vec2 UiSystem::screenToCanvas(Vec2 screen, const Canvas* canvas) const { return screen / scaleFactor(canvas); }

Vec2 UiSystem::canvasToScreen(Vec2 point, const Canvas* canvas) const { return point * scaleFactor(canvas); }

Rect UiSystem::screenRect(RectTransform& element) const { return element.screenRect(); }

}  // namespace engine
