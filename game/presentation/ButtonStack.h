#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/presentation/ElementsLook.h"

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
    struct Seen {
        float spacing = -1;
        bool horizontal = false;
        ElementsLook elements;  // the stack first, then each item
        bool operator==(const Seen&) const = default;
    };
    void LookAt(engine::RectTransform& own, Seen& into) const;
    Seen seen_, looking_;
};
