#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;

// Clips everything drawn below its element to the element's rectangle on the screen (a panel
// keeping its confetti inside, a scrolling list).
class RectMask final : public Component {
public:
    // The screen rectangle an object's drawing is cut to: the overlap of every enabled mask at and
    // above it; empty when nothing clips it. A turned mask clips to its bounds.
    static std::optional<Rect> clipFor(const GameObject& g);
};

}  // namespace engine
