#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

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
    void Place(engine::RectTransform& item, engine::Vec2 centre, float scale);
};
