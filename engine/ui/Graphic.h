#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// Something an interface draws in its element's rectangle. On its own it draws nothing, which
// makes it an invisible hit area.
class Graphic : public Component {
public:
    Graphic();

    Color color = Color::white();
    bool raycastTarget = true;  // takes presses

    RectTransform* rectTransform() const;
    // The colour to draw with: own colour, the canvas groups' alpha above and a button's tint.
    Color drawColor() const;
    void setAlpha(float a) { color.a = a; }
};

}  // namespace engine
