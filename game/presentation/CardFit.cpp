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
    const engine::Rect box = own->screenRect();
    const float width = own->rect().size.x;
    if (width <= 0 || box.size.x <= 0) return;  // squashed flat while the panel pops in
    const float scale = box.size.x / width;     // screen pixels per canvas unit

    bool any = false;
    float lowest = 0;
    for (const auto& item : items) {
        if (!item || !item->gameObject().activeInHierarchy()) continue;
        const float bottom = item->screenRect().min.y;
        lowest = any ? std::min(lowest, bottom) : bottom;
        any = true;
    }
    if (!any) return;
    const float height = (box.max().y - lowest) / scale + margin;
    // Only a real change moves the card: a setter lays the panel out again.
    if (std::abs(height - own->rect().size.y) > 0.5f) own->setSize({width, height});
}
