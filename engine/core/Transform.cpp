#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> g_stamps{0};
}  // namespace

// A change stamps only the transform changed: a version is the latest stamp on the way up, so
// what lies below needs no stamp of its own.
void Transform::markDirty() {
    stamp_ = g_stamps.fetch_add(1, std::memory_order_relaxed) + 1;
    flagDirty();
}

std::uint64_t Transform::version() const {
    std::uint64_t v = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->stamp_);
    return v;
}

// Working out a world placement works out its parent's first, so below a transform already out of
// date everything is out of date too, and what watches moves there was told then: the walk stops.
void Transform::flagDirty() {
    if (moves_ && !moveQueued_) moveQueued_ = true, moves_->push_back(handle());
    if (dirty_) return;
    dirty_ = true;
    for (auto* c : children_) c->flagDirty();
}

// Layout reads an element's local position (a move changes its anchored position); rotation,
// scale and the moves of anything above leave layout as it is.
void Transform::setLocalPosition(const Vec3& p) {
    placeLocal(p);
    queueLayout(false);
}

void Transform::queueLayout(bool wholeTree) {
    if (!interface_) return;
    auto& queue = gameObject().engine().layoutQueue();
    if (wholeTree) {
        if (treeQueued_) return;
        treeQueued_ = true;
        queue.trees.push_back(handle());
    } else if (!layoutQueued_) {
        layoutQueued_ = true;
        queue.moved.push_back(handle());
    }
}

void Transform::placeLocal(const Vec3& p) { localPosition_ = p, markDirty(); }
void Transform::setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q), markDirty(); }
void Transform::setLocalScale(const Vec3& s) { localScale_ = s, markDirty(); }

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const { return parent_ ? Vec3(localToWorld()[3]) : localPosition_; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setPosition(const Vec3& p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(const Quat& q) { setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

void Transform::rotate(const Vec3& eulerDegrees) { setLocalRotation(localRotation_ * quatFromEuler(eulerDegrees)); }

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    Vec3 u = std::abs(glm::dot(dir, glm::normalize(up))) > 0.999f ? Vec3(0, 0, 1) : up;
    // glm's quatLookAt looks down -z; our forward is +z.
    setRotation(glm::quatLookAtLH(dir, u));
}

void Transform::detachFromParent() {
    if (!parent_) {
        gameObject().detachRoot();
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::unlink() { detachFromParent(); }

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->isChildOf(*this))) return;  // would make a cycle
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        gameObject().moveToScene(parent->gameObject().sceneHandle());
    } else {
        gameObject().attachRoot();
    }
    if (keepWorld) {
        localPosition_ = parent ? parent->inverseTransformPoint(wp) : wp;
        localRotation_ = parent ? glm::inverse(parent->rotation()) * wr : wr;
        Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
        localScale_ = Vec3(ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y, ps.z ? ws.z / ps.z : ws.z);
    }
    markDirty();
    queueLayout(true);  // laid out in a new parent's rectangle, and its children in its own
    gameObject().refreshActiveInHierarchy();
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child index out of range");
    return children_[index];
}

Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::siblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : gameObject().rootSiblings();
    auto it = std::find(sib.begin(), sib.end(), this);
    return it == sib.end() ? 0 : static_cast<int>(it - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    auto& sib = parent_ ? parent_->children_ : gameObject().rootSiblings();
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end()) return;
    sib.erase(it);
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace engine
