/*
 * Routes the primary button to one target from press to release. On a press, beginFrame picks an
 * object, interface first and world second, and stores it in pressed_; later frames send drags
 * there until the button is no longer held, then an up and perhaps a click. It reads the state
 * Input has already settled, so Input::beginFrame has to run first.
 */
#include "engine/input/PointerRouter.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ComponentMessage.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

int PointerRouter::addUiHitTester(UiHitTester tester) {
    testers_.push_back({nextToken_, std::move(tester)});
    // Tokens only count up from 1, so a stale token does not match a tester added later.
    return nextToken_++;
}

void PointerRouter::removeUiHitTester(int token) {
    std::erase_if(testers_, [token](const Tester& t) { return t.token == token; });
}

Component* PointerRouter::pickUi(Vec2 screenPos) const {
    // A tester may remove itself (or others) while answering: ask from a copy.
    const auto testers = testers_;
    // Testers are asked in the order they were added and the first hit wins; an empty function
    // counts as a miss.
    for (const auto& t : testers)
        if (Component* c = t.test ? t.test(screenPos) : nullptr) return c;
    return nullptr;
}

GameObject* PointerRouter::pickWorld(Vec2 screenPos) const {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    const Ray ray = cam->screenPointToRay(screenPos);
    RaycastHit hit;
    // Near 0.5 and far 100 give 99.5; the clamp keeps the range from going negative if far is
    // below near.
    const float range = std::max(cam->farClipPlane - cam->nearClipPlane, 0.0f);
    // Triggers count: a press reaches what the player sees there, solid or not.
    if (!engine_.system<PhysicsWorld>().raycast(ray.origin, ray.direction, range, &hit, true)) return nullptr;
    return &hit.collider->gameObject();
}

GameObject* PointerRouter::pick(Vec2 screenPos, bool* isUi) const {
    if (Component* c = pickUi(screenPos)) {
        if (isUi) *isUi = true;
        return &c->gameObject();
    }
    if (isUi) *isUi = false;
    return pickWorld(screenPos);
}

void PointerRouter::send(void (Component::*hook)(const PointerEvent&), const char* name, const PointerEvent& e) {
    // An inactive target gets no hooks, but it stays pressed.
    if (GameObject* g = pressed_.get(); g && g->activeInHierarchy()) sendToComponents(*g, name, [&](Component& c) { (c.*hook)(e); });
}

void PointerRouter::beginFrame() {
    Input& in = engine_.input();
    const Vec2 pos = in.mousePosition();
    PointerEvent e{pos, pos - last_, 0, nullptr};
    // Stored before the early returns, so the delta covers one frame even when nothing is pressed.
    last_ = pos;

    if (in.getMouseButtonDown(0)) {
        // pick also records whether the press hit the interface, which the click test compares
        // later.
        pressed_ = pick(pos, &pressedUi_);
        // Movement that led up to the press is not part of the gesture.
        e.delta = Vec2(0);
        e.target = pressed_.get();
        send(&Component::onPointerDown, "onPointerDown", e);
        return;
    }
    if (!pressed_) return;
    e.target = pressed_.get();
    if (in.getMouseButton(0)) {
        if (e.delta != Vec2(0)) send(&Component::onPointerDrag, "onPointerDrag", e);
        return;
    }
    // Released (or cancelled): the press ends here either way.
    const bool released = in.getMouseButtonUp(0);
    send(&Component::onPointerUp, "onPointerUp", e);
    // Tested again because the up hook may have destroyed the target, and an empty pressed_ would
    // equal a pick that hit nothing. A cancelled touch has no button-up, so it gets the up hook
    // without a click.
    if (released && pressed_) {
        bool overUi = false;
        if (pick(pos, &overUi) == pressed_.get() && overUi == pressedUi_) send(&Component::onPointerClick, "onPointerClick", e);
    }
    pressed_.reset();
}

}  // namespace engine
