#include "game/presentation/CardFit.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/ButtonStack.h"

LOBSHOT_REGISTER(CardFit, "CardFit").field("items", &CardFit::items).field("stack", &CardFit::stack).field("margin", &CardFit::margin);

void CardFit::Fit() {
    auto* own = getComponent<engine::RectTransform>();
    if (!own) return;
    if (stack) stack->Arrange();
    LookAt(*own, looking_);
    if (looking_ == fitted_ && margin == fittedMargin_) return;
    Measure(*own);
    LookAt(*own, fitted_);  // as it stands once fitted: the card may have changed size
    fittedMargin_ = margin;
}

void CardFit::LookAt(const engine::RectTransform& own, ElementsLook& into) const {
    into.clear();
    into.add(&own, true);
    into.addAll(items);
}

void CardFit::Measure(engine::RectTransform& own) {
    const engine::Rect box = own.screenRect();
    const float width = own.rect().size.x;
    if (width <= 0 || box.size.x <= 0) return;  // squashed flat while the panel pops in
    const float scale = box.size.x / width;     // screen pixels per canvas unit

    bool any = false;
    float lowest = 0;
    for (const auto& item : items) {
        if (!ElementsLook::showing(item)) continue;
        const float bottom = item->screenRect().min.y;
        lowest = any ? std::min(lowest, bottom) : bottom;
        any = true;
    }
    if (!any) return;
    const float height = (box.max().y - lowest) / scale + margin;
    // Only a real change moves the card: a setter lays the panel out again.
    if (std::abs(height - own.rect().size.y) > 0.5f) own.setSize({width, height});
}
