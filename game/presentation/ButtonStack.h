#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {
class RectTransform;
}

// Lays the listed elements that are showing one after another, so a hidden button leaves no hole:
// a column down from the top of this element's rectangle, or a row centred on it, both on its
// middle line. An item that
// carries a stack of its own has it laid out once placed.
class ButtonStack final : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> items;
    float spacing = 30;  // canvas units between two items
    bool horizontal = false;

    void lateUpdate() override { Arrange(); }
    void Arrange();

private:
    void Lay(engine::RectTransform& own);
    void Place(engine::RectTransform& item, engine::Vec2 centre, float scale);
    // What an arrangement depends on: the stack's and the items' places and rectangles, and which
    // items show. Arranged every frame (and by a card that fits around it), it is laid out again
    // only when one of them changed.
    struct Look {
        const engine::RectTransform* item;
        bool shown;
        unsigned version;
        engine::Rect rect;
        engine::Rect within;  // the parent's rectangle: a resize moves an anchored element
        bool operator==(const Look&) const = default;
    };
    struct Seen {
        float spacing = -1;
        bool horizontal = false;
        std::vector<Look> looks;  // the stack first, then each item
        bool operator==(const Seen&) const = default;
    };
    void LookAt(engine::RectTransform& own, Seen& into) const;
    Seen seen_, looking_;
};
