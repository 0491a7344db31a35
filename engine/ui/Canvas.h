#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// A screen-space interface root. It scales a reference layout to the screen and places its own
// transform so that world coordinates under it are screen pixels (origin bottom-left).
class Canvas final : public Component {
public:
    // Expand keeps the whole reference layout on any screen shape, with room to spare along one
    // side; the other blends width and height matching by matchWidthOrHeight.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    int sortingOrder = 0;             // higher draws in front

    Canvas();

    // Pixels per canvas unit for a screen size; matching blends width and height in log space.
    static float scaleFor(Vec2 screen, Vec2 reference, float match);
    static float scaleFor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match);
    float scaleFactor() const;
    Vec2 screenSize() const;
    // The canvas in its own local space: canvas units, origin at the screen centre.
    Rect localRect() const;
    // A canvas below another canvas lays out like any element and draws inline with its parent.
    bool isRootCanvas() const;
    // Puts the transform at the screen centre with the scale factor (root canvases only).
    void place();

    void onEnable() override;
    void onDisable() override;

private:
    // The last scale worked out and what it was worked out from: every rectangle asked under the
    // canvas needs it, and the logarithms of a blended match add up.
    struct Scale {
        Vec2 screen{0}, reference{0};
        ScreenMatchMode mode = ScreenMatchMode::Expand;
        float match = -1;
        float factor = 1;
        bool operator==(const Scale& o) const {
            return screen == o.screen && reference == o.reference && mode == o.mode && match == o.match;
        }
    };
    mutable Scale scale_;
};

}  // namespace engine
