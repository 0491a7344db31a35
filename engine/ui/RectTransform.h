#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class UiSystem;

// Layout of an interface element inside its parent's rectangle. The object's Transform stays the
// placement the rest of the engine sees: its local position is kept at the anchored spot (canvas
// units, relative to the parent's pivot), so world positions under a canvas are screen pixels, and
// its scale and rotation scale and turn the element. Moving the Transform moves the anchored position.
// Content places elements by anchoredPosition: the first sync replaces a Transform position.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // the pivot relative to the anchors' reference point
    Vec2 sizeDelta{100, 100};     // size minus the anchors' span of the parent

    // Own rectangle in local space (origin at the pivot), canvas units, before scale and rotation.
    Rect rect() const;
    // The same given parentRect(), for a caller that needs both.
    Rect rectWithin(const Rect& parentRect) const;
    Vec2 size() const { return rect().size; }

    void setAnchoredPosition(Vec2 p);
    void setSizeDelta(Vec2 d);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 p);
    // Sets sizeDelta so that the rectangle gets this size with the current anchors.
    void setSize(Vec2 size);

    // Corners in screen pixels (lower-left, upper-left, upper-right, lower-right).
    std::array<Vec2, 4> screenCorners();
    // The screen-pixel bounds of the corners.
    Rect screenRect();
    // A screen point in this element's local space; empty when the element is squashed flat.
    std::optional<Vec2> screenToLocal(Vec2 screen);
    bool containsScreenPoint(Vec2 screen);

    // The nearest canvas at or above this element.
    Canvas* canvas() const;

    // Folds Transform moves made since the last call into anchoredPosition, then places the
    // Transform from the layout fields. The interface system does this at the start of a frame for
    // every element queued since (moved, resized, re-parented or activated); the setters above and
    // the screen queries do it at once.
    void sync();
    // sync() for this element and everything above it, outermost first.
    void syncUp();
    // The same given the parent's rectangle, for callers walking down a tree.
    void syncIn(const Rect& parentRect);
    Rect rectIn(const Rect& parentRect) const;

    // The same queries without syncing, for callers that have just synced everything.
    std::array<Vec2, 4> cornersNoSync() const;
    std::optional<Vec2> toLocalNoSync(Vec2 screen) const;

    // The interface parts of an object, kept by its RectTransform until interface components
    // are added or destroyed anywhere (a cast per component per frame adds up).
    struct Parts {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Button* button = nullptr;
        std::vector<Graphic*> graphics;
    };
    const Parts& parts() const;
    // The first enabled button, and the first canvas group, of any object; through the cache
    // when it has a RectTransform.
    static Button* buttonOn(const GameObject& g);
    static CanvasGroup* groupOn(const GameObject& g);

    void awake() override;

    // The rectangle this element is laid out in: its parent's, or the canvas's.
    Rect parentRect() const;
    // The parent's element when the rectangle hangs on one (parentRect() is its rect()).
    const RectTransform* parentElement() const { return hold().parentRect; }

    RectTransform();

private:
    // What the rectangle hangs on: a canvas on this object, else the parent's RectTransform or
    // canvas; kept until the parent changes or interface parts come or go (rect() asks up the tree).
    struct Hold {
        std::uint64_t epoch = 0;
        const Transform* parent = nullptr;
        Canvas* own = nullptr;
        RectTransform* parentRect = nullptr;
        Canvas* parentCanvas = nullptr;
    };
    const Hold& hold() const;
    void resized();
    bool placedByCanvas() const;

    bool synced_ = false;
    Vec3 syncedLocal_{0};
    Vec2 syncedAnchored_{0};
    Vec2 syncedRef_{0};
    const Transform* syncedParent_ = nullptr;
    mutable Parts parts_;
    mutable std::uint64_t partsEpoch_ = 0;
    mutable Hold hold_;
    mutable UiSystem* ui_ = nullptr;
};

}  // namespace engine
