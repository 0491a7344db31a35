/*
 * Turns anchors, pivot and size into a rectangle and keeps the Transform at the matching spot.
 * Rectangles are computed on request by asking up the tree, while syncing writes positions and
 * must run from the outermost element inwards. Each sync remembers what it wrote, so the next one
 * can tell a moved Transform from an edited layout field. The links to the parent and to sibling
 * components are cached against the interface system's epoch. Queries marked NoSync read the
 * Transform as it stands and rely on an earlier sync.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

LOBSHOT_REGISTER(RectTransform, "RectTransform")
    .field("anchorMin", &RectTransform::anchorMin)
    .field("anchorMax", &RectTransform::anchorMax)
    .field("pivot", &RectTransform::pivot)
    .field("anchoredPosition", &RectTransform::anchoredPosition)
    .field("sizeDelta", &RectTransform::sizeDelta);

// An interface part like the others: one added or destroyed changes what elements hang on.
RectTransform::RectTransform() {
    markInterfacePart();
    UiSystem::notePartAdded();
}

const RectTransform::Hold& RectTransform::hold() const {
    // Fetched here too, because a rectangle can be asked for before awake() has run.
    if (!ui_) ui_ = &engine().system<UiSystem>();
    const Transform* p = transform().parent();
    if (hold_.epoch == ui_->epoch() && hold_.parent == p) return hold_;
    hold_.epoch = ui_->epoch();
    hold_.parent = p;
    hold_.own = exactComponent<Canvas>(gameObject());
    hold_.parentRect = p ? exactComponent<RectTransform>(p->gameObject()) : nullptr;
    // Looked up only when the parent has no RectTransform, as that one takes precedence in
    // parentRect().
    hold_.parentCanvas = p && !hold_.parentRect ? exactComponent<Canvas>(p->gameObject()) : nullptr;
    return hold_;
}

bool RectTransform::placedByCanvas() const {
    auto* c = hold().own;
    return c && c->isRootCanvas();
}

Rect RectTransform::parentRect() const {
    const Hold& h = hold();
    if (h.parentRect) return h.parentRect->rect();
    if (h.parentCanvas) return h.parentCanvas->localRect();
    return {};
}

Rect RectTransform::rectIn(const Rect& parent) const {
    // With a parent 1080 wide, anchors 0 to 1 and a sizeDelta of -40, the width is 1040; a pivot
    // of 0.5 then puts the left edge at -520.
    const Vec2 size = parent.size * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot * size, size};
}

Rect RectTransform::rect() const { return rectWithin(parentRect()); }

Rect RectTransform::rectWithin(const Rect& parent) const {
    if (auto* c = hold().own; c && c->isRootCanvas()) return c->localRect();
    return rectIn(parent);
}

void RectTransform::sync() {
    if (!placedByCanvas()) syncIn(parentRect());
}

void RectTransform::syncIn(const Rect& parent) {
    Transform& t = transform();
    const Vec3 local = t.localPosition();
    // The reference point is the pivot's share of the anchor span: a parent from -540 to 540 with
    // anchors 0 to 1 and pivot 0.5 gives 0.
    const Vec2 ref = parent.min + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
    // A write to anchoredPosition wins over a Transform move made in the same interval.
    if (synced_ && anchoredPosition == syncedAnchored_) {
        // Under a new parent the old reference point means nothing, so the local position is kept
        // and measured from the new one.
        if (t.parent() != syncedParent_) {
            anchoredPosition = Vec2(local) - ref;
        } else if (local != syncedLocal_) {
            // Measured from the old reference point, so a parent resized meanwhile does not count
            // as a move. Local 10 moved to 25 with an old reference of 0 gives 25; if the
            // reference is now 50, the element lands at 75.
            anchoredPosition = Vec2(local) - syncedRef_;
        }
    }
    const Vec3 want(ref + anchoredPosition, local.z);
    if (want != local) t.placeLocal(want);
    synced_ = true;
    syncedLocal_ = want;
    syncedAnchored_ = anchoredPosition;
    syncedRef_ = ref;
    syncedParent_ = t.parent();
}

namespace {
// Outermost first, each element placed in the rectangle its parent hands down; returns its own.
Rect layOutDown(GameObject& g) {
    const Transform* p = g.transform().parent();
    // The recursion reaches the topmost object before anything is placed. An object with neither
    // canvas nor RectTransform hands down an empty rectangle, so anchors below it span nothing.
    const Rect parent = p ? layOutDown(p->gameObject()) : Rect{};
    auto* c = exactComponent<Canvas>(g);
    if (c) c->place();
    auto* rt = exactComponent<RectTransform>(g);
    // A root canvas has just placed this Transform itself; syncing it as an element would
    // overwrite that.
    if (rt && !(c && c->isRootCanvas())) {
        rt->syncIn(parent);
        return rt->rectIn(parent);
    }
    return c ? c->localRect() : Rect{};
}
}  // namespace

void RectTransform::awake() {
    transform().markInterface();
    ui_ = &engine().system<UiSystem>();  // it takes the layout queue every frame
    syncUp();
}

void RectTransform::syncUp() { layOutDown(gameObject()); }

void RectTransform::resized() {
    syncUp();
    transform().queueLayout(true);  // the children are laid out in this rectangle
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    anchoredPosition = p;
    syncUp();
}

void RectTransform::setSizeDelta(Vec2 d) {
    sizeDelta = d;
    resized();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min, anchorMax = max;
    resized();
}

void RectTransform::setPivot(Vec2 p) {
    pivot = p;
    resized();
}

// The inverse of rectIn(): for a width of 800 in a parent 1000 wide with anchors 0 to 1, sizeDelta
// becomes -200.
void RectTransform::setSize(Vec2 size) { setSizeDelta(size - parentRect().size * (anchorMax - anchorMin)); }

std::array<Vec2, 4> RectTransform::cornersNoSync() const {
    const Rect r = rect();
    const Mat4& m = transform().localToWorld();
    auto at = [&](float x, float y) { return Vec2(m * Vec4(x, y, 0, 1)); };
    const Vec2 lo = r.min, hi = r.max();
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

std::optional<Vec2> RectTransform::toLocalNoSync(Vec2 screen) const {
    // Screen space looks straight down z: solve the element plane's x/y mapping for the point.
    const Mat4& m = transform().localToWorld();
    const Vec2 ax(m[0]), ay(m[1]), origin(m[3]);
    const float det = ax.x * ay.y - ay.x * ax.y;
    // The axes are parallel or have no length, for instance at scale 0, so no single local point
    // matches.
    if (std::abs(det) < 1e-9f) return std::nullopt;
    const Vec2 d = screen - origin;
    // Cramer's rule. With axes (2, 0) and (0, 2), origin (100, 50) and screen point (110, 70), d
    // is (10, 20), det is 4 and the result is (5, 10).
    return Vec2((d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det);
}

std::array<Vec2, 4> RectTransform::screenCorners() {
    syncUp();
    return cornersNoSync();
}

Rect RectTransform::screenRect() {
    const auto c = screenCorners();
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return {lo, hi - lo};
}

std::optional<Vec2> RectTransform::screenToLocal(Vec2 screen) {
    syncUp();
    return toLocalNoSync(screen);
}

bool RectTransform::containsScreenPoint(Vec2 screen) {
    const auto p = screenToLocal(screen);
    return p && rect().contains(*p);
}

const RectTransform::Parts& RectTransform::parts() const {
    if (!ui_) ui_ = &engine().system<UiSystem>();
    // Pointers are reused only within one epoch, so adding or destroying an interface part must
    // raise it or these would dangle.
    if (partsEpoch_ == ui_->epoch()) return parts_;
    partsEpoch_ = ui_->epoch();
    parts_.canvas = exactComponent<Canvas>(gameObject());
    parts_.group = exactComponent<CanvasGroup>(gameObject());
    parts_.button = gameObject().getComponent<Button>();
    parts_.graphics = gameObject().getComponents<Graphic>();
    return parts_;
}

Button* RectTransform::buttonOn(const GameObject& g) {
    auto* rt = exactComponent<RectTransform>(g);
    Button* b = rt ? rt->parts().button : g.getComponent<Button>();
    // The enabled state is read on each call because the cache does not follow it.
    return b && b->enabled() ? b : nullptr;
}

CanvasGroup* RectTransform::groupOn(const GameObject& g) {
    auto* rt = exactComponent<RectTransform>(g);
    // The group may be disabled; callers have to check.
    return rt ? rt->parts().group : exactComponent<CanvasGroup>(g);
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

}  // namespace engine
