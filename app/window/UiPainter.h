#pragma once
#include <array>
#include <optional>
#include <vector>

#include "app/window/DrawRecord.h"
#include "app/window/SpriteTextures.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class Engine;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace window {

class Batch;
class FontAtlas;

// Turns the interface's draw list into batched quads in screen pixels: images (simple, sliced,
// filled), texts with outlines, graphics with meshes of their own, everything tinted by its
// element's colour and canvas groups and cut to the masks above it.
class UiPainter {
public:
    UiPainter(SpriteTextures& sprites, FontAtlas& font) : sprites_(sprites), font_(font) {}
    void paint(engine::Engine& engine, Batch& batch, std::vector<DrawRecord>* records);

    // Maps a point of the element's unit square (0..1 both ways) onto its screen corners.
    struct Frame {
        engine::Vec2 origin, ex, ey;  // lower-left corner, to lower-right, to upper-left
        engine::Vec2 at(float u, float v) const { return origin + ex * u + ey * v; }
    };
    // Screen pixels per element unit a text is laid out at, and its box at that scale.
    struct TextScale {
        float px = 0;
        engine::Vec2 box{0};
    };
    static TextScale textScale(const Frame& f, engine::Vec2 localSize);

private:
    void ownMesh(engine::Graphic& g, engine::Color tint, const std::optional<engine::Rect>& clip, Batch& batch,
                 std::vector<DrawRecord>* records);
    void image(const engine::Image& img, const Frame& f, engine::Vec2 localSize, engine::Color c, Batch& batch);
    void text(const engine::Text& txt, const Frame& f, engine::Vec2 localSize, engine::Color c, Batch& batch);
    void filled(const engine::Image& img, const SpriteTextures::Entry& tex, const Frame& f, engine::Vec2 localSize, engine::Color c,
                Batch& batch);
    static void nineParts(int border, int texW, int texH, const Frame& f, engine::Vec2 localSize, engine::Vec2 clipLo, engine::Vec2 clipHi,
                          engine::Color c, Batch& batch);

    SpriteTextures& sprites_;
    FontAtlas& font_;
};

}  // namespace window
