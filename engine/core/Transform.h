#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Placement in the hierarchy. Every game object has exactly one, created with it.
class Transform : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    // The same for the interface layout's own placing, which needs no further layout pass.
    void placeLocal(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) { setLocalRotation(quatFromEuler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(quatFromEuler(e)); }
    void translate(const Vec3& delta) { setPosition(position() + delta); }
    void rotate(const Vec3& eulerDegrees);  // in local space
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
    Vec3 inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }

    Transform* parent() const { return parent_; }
    // keepWorld true keeps the world placement, false keeps the local values.
    void setParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(std::string_view path) const;  // "A/B/C" below this one
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    Transform& root();
    bool isChildOf(const Transform& other) const;

    // Takes this transform out of its parent's children (or its scene's roots) and nothing else.
    void unlink();

    // Grows with every change to this transform or one above it (and with a new parent): what
    // kept an earlier value knows it moved. Walks up the hierarchy.
    std::uint64_t version() const;
    // An interface element's transform: a move queues it for the next layout pass, a new parent
    // queues it with everything below it.
    void markInterface() { interface_ = true; }
    // Queues an interface element for the next layout pass: alone (its anchored position follows
    // a move) or with its whole tree (its rectangle changed, or it came back into play).
    void queueLayout(bool wholeTree);
    void layoutSeen() { layoutQueued_ = treeQueued_ = false; }
    // A physics world keeps a collider here: each change queues this transform there once,
    // until the world has seen it.
    void watchMoves(std::vector<std::shared_ptr<ObjectHandle>>* queue) { moves_ = queue; }
    void moveSeen() { moveQueued_ = false; }

private:
    void markDirty();
    void flagDirty();
    void detachFromParent();

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 world_{1};
    mutable bool dirty_ = true;
    std::uint64_t stamp_ = 0;  // when this one itself last changed; 64 bits never wrap in a session
    bool interface_ = false;
    bool moveQueued_ = false;
    bool layoutQueued_ = false;
    bool treeQueued_ = false;  // a setter called every frame queues its tree once
    std::vector<std::shared_ptr<ObjectHandle>>* moves_ = nullptr;
};

}  // namespace engine
