/*
 * Builds small interface objects from code: a child object with a RectTransform, to which an
 * Image, Text or Button can then be added. Layout goes through element(), which centred() and
 * label() call with fixed anchors, while picture() and button() add a component to an object the
 * caller already has. Pictures and labels start out ignoring taps, so a caller that wants a
 * tappable area turns raycastTarget on itself.
 */
#include "engine/platform/HouseAdParts.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

RectTransform& HouseAdParts::element(Engine& e, GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                     Vec2 position, Vec2 sizeDelta) {
    auto& g = e.createObject(name, &parent.transform());
    auto& r = g.addComponent<RectTransform>();
    r.setAnchors(anchorMin, anchorMax);
    r.setPivot(pivot);
    // With equal anchors this is the element's own size; with anchors {0, 0} to {1, 1} it is added
    // to the parent's size, so zero fills the parent.
    r.setSizeDelta(sizeDelta);
    r.setAnchoredPosition(position);
    return r;
}

RectTransform& HouseAdParts::centred(Engine& e, GameObject& parent, const char* name, Vec2 position, Vec2 size) {
    return element(e, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

Text& HouseAdParts::label(Engine& e, GameObject& parent, const char* name, const char* text, int size, Color color) {
    auto& t = element(e, parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject().addComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = Text::Alignment::MiddleCenter;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

Image& HouseAdParts::picture(GameObject& g, const char* sprite, Color color) {
    auto& i = g.addComponent<Image>();
    i.sprite = sprite;
    i.color = color;
    i.raycastTarget = false;
    return i;
}

Button& HouseAdParts::button(GameObject& g, std::function<void()> onClick) {
    auto& b = g.addComponent<Button>();
    b.onClick.addListener(std::move(onClick));
    return b;
}

}  // namespace engine
