#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Engine;
class Component;
class GameObject;

// Returns the front-most interface element under a screen point that takes input, or nullptr.
using UiHitTester = std::function<Component*(Vec2 screenPos)>;

// Sends presses to the front-most interface element under the pointer, else to the world object
// whose collider the main camera sees there. The pressed target keeps the drag and the release;
// a release over the same target is also a click.
class PointerRouter : public Subsystem {
public:
    explicit PointerRouter(Engine& engine) : engine_(engine) {}

    int order() const override { return 100; }  // after the physics worlds have synced
    void beginFrame() override;

    // The interface layer registers its hit test here; the token removes it again.
    int addUiHitTester(UiHitTester tester);
    void removeUiHitTester(int token);

    // What a press at this point would reach: an interface element's object, else a world object.
    GameObject* pick(Vec2 screenPos, bool* isUi = nullptr) const;
    GameObject* pressed() const { return pressed_.get(); }

private:
    Component* pickUi(Vec2 screenPos) const;
    GameObject* pickWorld(Vec2 screenPos) const;
    void send(void (Component::*hook)(const PointerEvent&), const char* name, const PointerEvent& e);

    struct Tester {
        int token;
        UiHitTester test;
    };
    Engine& engine_;
    std::vector<Tester> testers_;
    int nextToken_ = 1;
    Ref<GameObject> pressed_;
    bool pressedUi_ = false;
    Vec2 last_{0};
};

}  // namespace engine
