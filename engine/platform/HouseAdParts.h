#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class GameObject;
class RectTransform;
class Text;
class Image;
class Button;

// The pieces the house-ad screens are made of, built in code: they must show even when the
// game's content is broken.
class HouseAdParts {
public:
    static RectTransform& element(Engine& e, GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                  Vec2 position, Vec2 sizeDelta);
    // A centred child of the given size.
    static RectTransform& centred(Engine& e, GameObject& parent, const char* name, Vec2 position, Vec2 size);
    static Text& label(Engine& e, GameObject& parent, const char* name, const char* text, int size, Color color);
    static Image& picture(GameObject& g, const char* sprite, Color color);
    static Button& button(GameObject& g, std::function<void()> onClick);
};

}  // namespace engine
