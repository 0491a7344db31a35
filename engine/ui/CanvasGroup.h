#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades and gates a whole subtree of the interface.
class CanvasGroup final : public Component {
public:
    float alpha = 1;             // multiplies down the hierarchy
    bool interactable = true;    // false: buttons below ignore presses
    bool blocksRaycasts = true;  // false: presses pass through everything below
    bool ignoreParentGroups = false;

    CanvasGroup();

    // The combined effect of every enabled group at and above an object.
    static float alphaFor(const GameObject& g);
    static bool interactableFor(const GameObject& g);
    static bool blocksRaycastsFor(const GameObject& g);
};

}  // namespace engine
