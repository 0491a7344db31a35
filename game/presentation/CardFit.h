#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/presentation/ElementsLook.h"

namespace engine {
class RectTransform;
}
class ButtonStack;

// Keeps a panel's card (its backdrop, hung from the panel's top edge) just long enough to hold
// what the panel shows: it ends `margin` below the lowest of the listed elements that are showing,
// so a panel that offers fewer buttons is shorter instead of trailing an empty band.
class CardFit : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> items;
    engine::Ref<ButtonStack> stack;  // laid out first, so the card follows this frame's buttons
    float margin = 70;               // canvas units below the lowest item

    void lateUpdate() override { Fit(); }
    void Fit();

private:
    void LookAt(const engine::RectTransform& own, ElementsLook& into) const;
    void Measure(engine::RectTransform& own);
    // The card, its items and the margin as last fitted: a panel at rest is not measured again.
    ElementsLook looking_, fitted_;
    float fittedMargin_ = -1;
};
