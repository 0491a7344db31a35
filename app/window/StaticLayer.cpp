/*
 * Keeps a picture of opaque meshes that have stopped changing, so that a still camera can copy it
 * instead of drawing them again. plan() compares this frame's looks with the last frame's, chooses
 * between drawing directly, redrawing the picture and copying it, and marks the items the picture
 * covers. It also stores the size that startFrame() and present() use. bindForDrawing() makes the
 * picture the draw target, startFrame() copies it with its depth to where drawing goes on, and
 * present() brings an intermediate frame to the target.
 */
#include "app/window/StaticLayer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace window {

namespace {
bool byComponent(const StaticLayer::Look& a, const StaticLayer::Look& b) { return a.component < b.component; }
}  // namespace

// The material's values are copied beside its pointer, so an edit to the same material can be
// noticed. The cast is unchecked: the item's component must be a MeshRenderer.
void StaticLayer::fill(Look& look, const engine::RenderQueue::Item& item) {
    look.component = item.component;
    look.model = item.model;
    look.color = item.color;
    look.material = item.material;
    const engine::Material* m = item.material;
    look.texture.assign(m ? m->texture : std::string());
    look.textureScale = m ? m->textureScale : 1;
    look.emission = m ? m->emission : engine::Color::black();
    look.unlit = m && m->unlit;
    look.mesh = static_cast<const engine::MeshRenderer*>(item.component)->mesh();
}

// A binary search, so the list must be sorted by component; null when the component is not in it.
const StaticLayer::Look* StaticLayer::find(const std::vector<Look>& sorted, const engine::Component* c) {
    Look probe;
    probe.component = c;
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), probe, byComponent);
    return it != sorted.end() && it->component == c ? &*it : nullptr;
}

// Only counts the change against members still present; plan() then leaves them out when it
// rebuilds members_.
void StaticLayer::evictChanged(const std::vector<Look>& now) {
    for (const Look& m : members_) {
        const Look* seen = find(now, m.component);
        if (seen && !(*seen == m)) ++restless_[m.component];
    }
}

int StaticLayer::restNeeded(const engine::Component* c) const {
    const auto it = restless_.find(c);
    if (it == restless_.end()) return 1;
    // Each time it leaves, it waits twice as long before it is taken in again: a head that turns
    // now and then stays out instead of drawing the whole layer again every time.
    return kRefreshFrames << std::min(it->second - 1, kMaxBackoff);
}

// An empty layer holds too, so it stays valid until a rested mesh is found.
bool StaticLayer::holds(const std::vector<Look>& now) const {
    return std::all_of(members_.begin(), members_.end(), [&](const Look& m) {
        const Look* seen = find(now, m.component);
        return seen && *seen == m;
    });
}

StaticLayer::Use StaticLayer::plan(const std::vector<engine::RenderQueue::Item>& opaque, const engine::Mat4& viewProj, engine::Color sky,
                                   int width, int height) {
    // Both pairs swap together, because stillBefore_ is indexed by positions in before_.
    std::swap(now_, before_);
    std::swap(stillNow_, stillBefore_);
    now_.resize(opaque.size());  // the strings keep their room from frame to frame
    for (std::size_t i = 0; i < opaque.size(); ++i) fill(now_[i], opaque[i]);
    // From here now_ and stillNow_ are in component order, while inLayer_ follows the order of
    // opaque.
    std::sort(now_.begin(), now_.end(), byComponent);
    // Frames each mesh has looked the same for.
    stillNow_.assign(now_.size(), 0);
    // A new or changed mesh stays at 0; one seen unchanged in three frames running has 2.
    for (std::size_t i = 0; i < now_.size(); ++i)
        if (const Look* prev = find(before_, now_[i].component); prev && *prev == now_[i])
            stillNow_[i] = stillBefore_[static_cast<std::size_t>(prev - before_.data())] + 1;
    const bool cameraStill = viewProj == viewProj_ && sky == sky_ && width == width_ && height == height_;
    viewProj_ = viewProj, sky_ = sky, width_ = width, height_ = height;
    inLayer_.assign(opaque.size(), 0);
    if (disabled_ || !cameraStill) {
        // A moving camera changes every pixel: drawing straight on is the cheapest.
        valid_ = false;
        // restless_ is kept, so meshes that often change still wait their longer rest after a
        // camera move.
        members_.clear();
        return Use::Direct;
    }
    ++age_;
    bool redraw = !valid_ || !holds(now_);
    if (valid_ && redraw) evictChanged(now_);
    auto rested = [&](std::size_t i) { return stillNow_[i] >= restNeeded(now_[i].component); };
    // Looked at only kRefreshFrames after the last redraw, so meshes settling one by one do not
    // each cause one.
    if (!redraw && age_ >= kRefreshFrames) {
        // Meshes that came to rest since are worth taking in.
        for (std::size_t i = 0; i < now_.size() && !redraw; ++i) redraw = rested(i) && !find(members_, now_[i].component);
    }
    if (redraw) {
        std::erase_if(restless_, [&](const auto& r) { return !find(now_, r.first); });  // gone meshes
        members_.clear();
        // now_ is sorted, so members_ comes out sorted as find() needs.
        for (std::size_t i = 0; i < now_.size(); ++i)
            if (rested(i)) members_.push_back(now_[i]);
        valid_ = true, age_ = 0;
    }
    for (std::size_t i = 0; i < opaque.size(); ++i) inLayer_[i] = find(members_, opaque[i].component) != nullptr;
    return redraw ? Use::Redraw : Use::Copy;
}

namespace {
// The old target is released before the new one is made; if that throws, t stays empty.
void fit(std::optional<OffscreenTarget>& t, int width, int height, GLenum depth = GL_DEPTH_COMPONENT24) {
    if (!t || t->width() != width || t->height() != height || t->depthFormat() != depth) t.reset(), t.emplace(width, height, depth);
}

// Older errors are drained first, so the result speaks for this copy alone. Leaves the destination
// bound for drawing.
bool copy(const OffscreenTarget& from, GLuint to, int width, int height, GLbitfield what) {
    while (glGetError() != GL_NO_ERROR) {}
    from.bindForReading();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, what, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, to);
    return glGetError() == GL_NO_ERROR;
}
}  // namespace

void StaticLayer::bindForDrawing(int width, int height, unsigned target) {
    // refusing_ remembers the target that failed, so the same attempt is not repeated every frame.
    if (refusing_ != target) {
        try {
            fit(picture_, width, height, OffscreenTarget::depthFormatOf(target));
        } catch (const std::runtime_error&) {
            refusing_ = target;  // no framebuffer of that depth here: copy through one of ours
        }
    }
    if (refusing_ == target) fit(picture_, width, height);
    picture_->bind();
}

std::optional<unsigned> StaticLayer::startFrame(unsigned target) {
    if (!picture_) return std::nullopt;
    constexpr GLbitfield kBoth = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    // Straight into the target: no second picture to keep and one copy a frame less.
    if (refusing_ != target) {
        if (copy(*picture_, target, width_, height_, kBoth)) {
            frame_.reset();
            return target;
        }
        refusing_ = target;
    }
    // A depth blit needs equal depth formats, so frame_ takes the picture's.
    fit(frame_, width_, height_, picture_->depthFormat());
    if (copy(*picture_, frame_->id(), width_, height_, kBoth)) return frame_->id();
    disable();
    return std::nullopt;
}

void StaticLayer::present(unsigned target) {
    // There is no frame_ when startFrame() copied straight into the target, so nothing is left to
    // do.
    if (frame_) copy(*frame_, target, width_, height_, GL_COLOR_BUFFER_BIT);
}

// Unlike a camera move, this also forgets the restless counts and frees both pictures.
void StaticLayer::drop() {
    valid_ = false;
    members_.clear();
    restless_.clear();
    picture_.reset(), frame_.reset();
}

}  // namespace window
