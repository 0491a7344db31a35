#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/DestroyWatcher.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/Rect.h"

namespace engine {

class Engine;
class Canvas;
class Component;
class GameObject;
class Graphic;
class RectTransform;

// The interface of one engine: its canvases, draw order, hit testing and conversions between
// screen pixels (origin bottom-left) and canvas units.
class UiSystem : public Subsystem, public DestroyWatcher {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    int order() const override { return 50; }
    // The layout pass of the frame: the elements queued since the last (Transform::queueLayout),
    // or all of them after a canvas came or went or the screen changed size.
    void beginFrame() override;

    // Places every canvas for the current screen and syncs every element's layout. Done by
    // every query below.
    void refresh();

    // The front-most active element under the point that takes input, or nullptr. The hit is a
    // raycast target graphic or a button's own rectangle; when a button sits at or above the hit
    // inside its canvas, the button is returned (a label press clicks its button). Later canvases
    // by sortingOrder, later siblings and children are in front; canvas groups that do not block
    // raycasts let presses through.
    Component* pick(Vec2 screenPos);
    // Clicks the button that pick() finds; returns what was hit (nullptr when nothing was).
    Component* press(Vec2 screenPos);
    // Active graphics back to front: canvases by sortingOrder, then hierarchy order.
    std::vector<Graphic*> drawList();
    // Root canvases, back to front.
    std::vector<Canvas*> canvases() const;

    // Canvas units with the origin at the screen's lower-left corner. Without a canvas the
    // reference layout (1080×1920, matching width and height equally) is used.
    Vec2 screenToCanvas(Vec2 screen, const Canvas* canvas = nullptr) const;
    Vec2 canvasToScreen(Vec2 point, const Canvas* canvas = nullptr) const;
    float scaleFactor(const Canvas* canvas = nullptr) const;
    Rect screenRect(RectTransform& element) const;

    // Bumped whenever a canvas, canvas group, graphic or button is made or destroyed; element
    // caches compare it.
    std::uint64_t epoch() const { return epoch_; }
    static void notePartAdded();
    void componentDestroyed(Component& c) override;

    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);

private:
    template <class Fn> void visit(Fn fn);

    // What the last whole layout pass saw; the same again means only queued elements need one.
    struct LayoutKey {
        std::uint64_t interface = 0;
        int width = 0, height = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey layoutKey() const;
    void takeQueue();
    void layOutQueued();

    Engine& engine_;
    std::vector<std::shared_ptr<ObjectHandle>> moved_, trees_;  // the queue being laid out
    LayoutKey laidOut_;
    std::vector<Ref<Canvas>> canvases_;
    std::uint64_t epoch_ = 1;  // enabled root or nested, in enabling order
};

}  // namespace engine
