#include "game/presentation/ButtonStack.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

LOBSHOT_REGISTER(ButtonStack, "ButtonStack")
    .field("items", &ButtonStack::items)
    .field("spacing", &ButtonStack::spacing)
    .field("horizontal", &ButtonStack::horizontal);

void ButtonStack::LookAt(engine::RectTransform& own, Seen& into) const {
    into.spacing = spacing;
    into.horizontal = horizontal;
    into.elements.clear();
    into.elements.add(&own, true);
    into.elements.addAll(items);
}

void ButtonStack::Arrange() {
    auto* own = engine::exactComponent<engine::RectTransform>(gameObject());
    if (!own) return;
    LookAt(*own, looking_);
    if (looking_ == seen_) return;
    Lay(*own);
    LookAt(*own, seen_);  // as it stands once arranged: the items moved
}

void ButtonStack::Lay(engine::RectTransform& own) {
    const engine::Rect box = own.screenRect();
    const float units = own.rect().size.y;
    const float scale = units > 0 ? box.size.y / units : 1;  // screen pixels per canvas unit
    const int axis = horizontal ? 0 : 1;

    float total = 0;
    int shown = 0;
    for (const auto& item : items)
        if (ElementsLook::showing(item)) total += item->rect().size[axis] * scale, ++shown;
    if (shown == 0) return;
    total += spacing * scale * static_cast<float>(shown - 1);

    // A row runs rightwards from its left end; a column downwards from the top.
    float cursor = horizontal ? box.center().x - total / 2 : box.max().y;
    for (const auto& item : items) {
        if (!ElementsLook::showing(item)) continue;
        const float length = item->rect().size[axis] * scale;
        const float along = horizontal ? cursor + length / 2 : cursor - length / 2;
        Place(*item, horizontal ? engine::Vec2(along, box.center().y) : engine::Vec2(box.center().x, along), scale);
        cursor += (horizontal ? 1 : -1) * (length + spacing * scale);
    }
}

// Moves the item's centre to `along` on the stack's axis and onto the stack's middle line across it.
void ButtonStack::Place(engine::RectTransform& item, engine::Vec2 centre, float scale) {
    const engine::Vec3 was = item.transform().position();
    const engine::Vec2 at = centre + (item.pivot - engine::Vec2(0.5f)) * item.rect().size * scale;
    // Arranged every frame: an item already in place is left alone, so it is not laid out again.
    if (at != engine::Vec2(was)) item.transform().setPosition(engine::Vec3(at, was.z));
    if (auto* inner = engine::exactComponent<ButtonStack>(item.gameObject()); inner && inner != this) inner->Arrange();
}
