#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/OffscreenTarget.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"

namespace window {

// The still part of the world (court, stands, resting targets, the sky) drawn once into a
// framebuffer of its own and copied in, colour and depth, while neither it nor the camera moves:
// the software rasteriser then shades only what moves. A mesh joins when it looked the same two
// frames running; the layer is drawn again when one of its meshes changes or goes.
class StaticLayer {
public:
    // What decides how a mesh looks on the screen.
    struct Look {
        const engine::Component* component = nullptr;
        engine::Mat4 model{1};
        engine::Color color;
        const engine::Material* material = nullptr;
        std::string texture;
        float textureScale = 1;
        engine::Color emission;
        bool unlit = false;
        engine::Mesh mesh;
        bool operator==(const Look&) const = default;
    };
    enum class Use { Direct, Copy, Redraw };

    // Decides this frame's use from its opaque meshes, the camera and the picture's size.
    Use plan(const std::vector<engine::RenderQueue::Item>& opaque, const engine::Mat4& viewProj, engine::Color sky, int width, int height);
    // Whether the queue's opaque item i comes from the layer (valid after plan).
    bool member(std::size_t i) const { return i < inLayer_.size() && inLayer_[i]; }
    std::size_t memberCount() const { return members_.size(); }

    // Binds the layer's own framebuffer, made at the frame's size with the target's depth format
    // (so the layer copies straight into it), to draw it again.
    void bindForDrawing(int width, int height, unsigned target);
    // Starts the frame with the layer copied in, colour and depth, and binds where it goes on:
    // the target itself, or a framebuffer of the layer's format when the target's depth differs
    // (a copy refuses that); empty (and the layer off for good) when the driver refuses the copy.
    std::optional<unsigned> startFrame(unsigned target);
    // Copies the finished frame's colour into the target and binds the target.
    void present(unsigned target);
    // Forgets what it holds: the next plan draws straight on.
    void drop();
    void disable() { disabled_ = true, drop(); }

    // How long a layer that could take in newly still meshes is kept before it is drawn again;
    // also the rest a mesh that left the layer needs before it is taken back in (doubled each
    // further time it leaves, up to kMaxBackoff doublings).
    static constexpr int kRefreshFrames = 30;
    static constexpr int kMaxBackoff = 4;

private:
    static void fill(Look& look, const engine::RenderQueue::Item& item);
    static const Look* find(const std::vector<Look>& sorted, const engine::Component* c);
    bool holds(const std::vector<Look>& now) const;
    void evictChanged(const std::vector<Look>& now);
    int restNeeded(const engine::Component* c) const;

    std::vector<Look> now_, before_, members_;                    // sorted by component; reused every frame
    std::vector<int> stillNow_, stillBefore_;                     // frames each of now_ / before_ looked the same for
    std::unordered_map<const engine::Component*, int> restless_;  // times a mesh left the layer
    std::vector<char> inLayer_;
    engine::Mat4 viewProj_{0}, layerViewProj_{0};
    engine::Color sky_, layerSky_;
    int width_ = 0, height_ = 0;
    int age_ = 0;  // frames since the layer was drawn
    bool valid_ = false, disabled_ = false;
    std::optional<unsigned> refusing_;  // a target that took no copy of the layer
    std::optional<OffscreenTarget> picture_, frame_;
};

}  // namespace window
