/*
 * Defines the scene node that owns its components, the transform among them, and answers typed
 * lookups over itself, its children or its ancestors. The hierarchy lives in the transforms, so
 * searches go from transform to transform and back to their game objects. Tag, activity and
 * component changes are passed on to the engine, while a root object is also listed in its scene,
 * found by handle at each use.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

// A named node of a scene with a transform and components. Owned by the engine.
class GameObject : public Object {
public:
    // From the object pool, like the components themselves: a scene makes and drops hundreds.
    using ComponentList = std::vector<std::unique_ptr<Component>, ObjectPoolAllocator<std::unique_ptr<Component>>>;

    GameObject(Engine& engine, std::string name, int sceneHandle);
    // Invalidates the components and then itself here, because the name a handle may keep can no
    // longer be read once the base destructor runs.
    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // The names from the root down, "/" between: how logs, draw lists and scripts name an object.
    std::string path() const;
    const std::string& tag() const { return tag_; }
    // Setting the same tag does nothing; otherwise the engine is told the old tag after the new
    // one is in place.
    void setTag(std::string tag);
    bool compareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Changes only this object's own flag, then recomputes the effective state: under an inactive
    // parent, setting true leaves the object out of play.
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    Engine& engine() const { return *engine_; }
    int sceneHandle() const { return sceneHandle_; }
    bool destroyPending() const { return destroyPending_; }

    // Adds a component; on an active object outside a content build it wakes at once.
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // The hook mask must be set before the engine hears of the component in
        // addComponentObject.
        c->setHooks(hookMaskOf<T>());
        T& ref = *c;
        addComponentObject(std::move(c));
        return ref;
    }
    Component& addComponentObject(std::unique_ptr<Component> c);

    // The first match in the order of adding wins; components marked destroyed can still be in the
    // list and are passed over.
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->state().destroyed) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->state().destroyed) out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole subtree, not just for itself.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* c : transform_->children())
            if (auto* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto* c : transform_->children()) c->gameObject().collectInChildren(out, includeInactive);
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInParent() const {
        // Starts at this object and climbs until a transform has no parent, whatever the active
        // state on the way.
        for (const GameObject* g = this; g; g = g->transform_->parent() ? &g->transform_->parent()->gameObject() : nullptr)
            if (auto* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    const ComponentList& components() const { return components_; }
    GameObject* childByName(std::string_view name) const;
    GameObject* child(int index) const { return &transform_->child(index)->gameObject(); }

    // Engine bookkeeping.
    void refreshActiveInHierarchy();
    // Appends to the end of the scene's roots; if the handle finds no scene, the object stays
    // unlisted and unrooted.
    void attachRoot();
    void detachRoot();
    std::vector<Transform*>& rootSiblings() const;
    // A root leaves the old list before the handle changes, since detachRoot finds the scene
    // through it. Children follow recursively.
    void moveToScene(int sceneHandle);
    void markDestroyPending() { destroyPending_ = true; }
    ComponentList& mutableComponents() { return components_; }
    bool dontDestroyOnLoad = false;
    // Creation order, for keeping lookups in the order of the object list.
    std::uint64_t serial() const { return serial_; }

private:
    // Going active is reported to the engine once, for the top object; going inactive is reported
    // for each object that changed.
    void setActiveInHierarchy(bool on);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool rooted_ = false;  // listed in its scene's roots
    int sceneHandle_;
    std::uint64_t serial_;
    // Points into components_, which owns the transform.
    Transform* transform_;
    ComponentList components_;
};

template <class T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool inc) const { return gameObject_->getComponentInChildren<T>(inc); }
template <class T> std::vector<T*> Component::getComponentsInChildren(bool inc) const {
    return gameObject_->getComponentsInChildren<T>(inc);
}
template <class T> T* Component::getComponentInParent() const { return gameObject_->getComponentInParent<T>(); }

}  // namespace engine
