#include "engine/core/GameObject.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

std::string GameObject::path() const {
    std::string p = name_;
    for (auto* t = transform().parent(); t; t = t->parent()) p.insert(0, t->gameObject().name() + "/");
    return p;
}

GameObject::GameObject(Engine& engine, std::string name, int sceneHandle)
    : engine_(&engine), name_(std::move(name)), sceneHandle_(sceneHandle), serial_(engine.nextSerial()) {
    // Most objects carry a few components besides the transform: room for them up front.
    components_.reserve(4);
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->attach(this);
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    for (auto& c : components_) c->invalidate();
    invalidate();
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::exchange(tag_, std::move(tag));
    engine_->tagChanged(*this, old);
}

Component& GameObject::addComponentObject(std::unique_ptr<Component> c) {
    c->attach(this);
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->componentAdded(ref);
    return ref;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
    Transform* p = transform_->parent();
    setActiveInHierarchy(activeSelf_ && (!p || p->gameObject().activeInHierarchy()));
}

void GameObject::setActiveInHierarchy(bool on) {
    if (activeInHierarchy_ == on) return;
    // What moved or was resized while out of play is laid out when it comes back.
    if (on) transform_->queueLayout(true);
    // Flip the whole subtree first, then run the hooks, so hooks see a consistent hierarchy.
    // The objects that went out are kept on one stack shared with the flips hooks start.
    thread_local std::vector<GameObject*> changed;
    const std::size_t from = changed.size();
    const auto flip = [on](auto& self, GameObject& g) -> void {
        const bool next = on && g.activeSelf_;
        if (g.activeInHierarchy_ == next) return;
        g.activeInHierarchy_ = next;
        if (!on) changed.push_back(&g);
        for (auto* c : g.transform_->children()) self(self, c->gameObject());
    };
    flip(flip, *this);
    if (on) {
        engine_->objectActivated(*this);
        return;
    }
    const std::size_t to = changed.size();
    struct Unwind {
        std::size_t from;
        ~Unwind() { changed.resize(from); }
    } unwind{from};
    for (std::size_t i = from; i < to; ++i) engine_->objectDeactivated(*changed[i]);
}

GameObject* GameObject::childByName(std::string_view name) const {
    for (auto* c : transform_->children())
        if (c->gameObject().name() == name) return &c->gameObject();
    return nullptr;
}

std::vector<Transform*>& GameObject::rootSiblings() const {
    Scene* s = engine_->scenes().byHandle(sceneHandle_);
    if (!s) throw std::logic_error("object '" + name_ + "' belongs to no scene");
    return s->roots;
}

void GameObject::attachRoot() {
    if (Scene* s = engine_->scenes().byHandle(sceneHandle_)) s->roots.push_back(transform_), rooted_ = true;
}

void GameObject::detachRoot() {
    // An object made under a parent was never a root: no search of the roots for it.
    if (!std::exchange(rooted_, false)) return;
    if (Scene* s = engine_->scenes().byHandle(sceneHandle_)) {
        auto& r = s->roots;
        r.erase(std::remove(r.begin(), r.end(), transform_), r.end());
    }
}

void GameObject::moveToScene(int sceneHandle) {
    if (sceneHandle == sceneHandle_) return;
    const bool root = transform_->parent() == nullptr;
    if (root) detachRoot();
    sceneHandle_ = sceneHandle;
    if (root) attachRoot();
    for (auto* c : transform_->children()) c->gameObject().moveToScene(sceneHandle);
}

}  // namespace engine
