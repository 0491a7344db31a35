#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "app/window/GlHandle.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace window {

class ShaderProgram;

// Collects textured, tinted triangles and draws them in as few calls as the textures allow.
class Batch {
public:
    enum Mode : std::uint8_t { Sprite = 0, Glyph = 1, GlyphOutline = 2 };
    struct Vertex {
        float x, y, z;
        float u, v;
        std::uint8_t r, g, b, a;
        float mode;
    };

    Batch();
    // The sprite texture for what follows; a change starts a new draw call.
    void texture(GLuint sprite);
    // Glyphs follow (modes Glyph and GlyphOutline), from the font atlas given at flush.
    void glyphs();
    // Corners in order around the quad, each with its texture coordinate.
    void quad(const engine::Vec3 (&p)[4], const engine::Vec2 (&uv)[4], engine::Color c, Mode mode = Sprite);
    void triangle(const engine::Vec3 (&p)[3], const engine::Vec2 (&uv)[3], engine::Color c, Mode mode = Sprite);
    void quadColors(const engine::Vec3 (&p)[4], const engine::Vec2 (&uv)[4], const engine::Color (&c)[4]);
    // Cuts what follows to a screen rectangle (a masked panel), or stops cutting with an empty one.
    void clipTo(const std::optional<engine::Rect>& r) { clip_ = r; }
    bool empty() const { return vertices_.empty(); }
    // The programs a flush draws with: pictures, plain colour (runs of the one-texel white
    // texture, which then skip the texture fetch) and glyphs from the font atlas.
    struct Programs {
        ShaderProgram& sprites;
        ShaderProgram& plain;
        ShaderProgram& glyphs;
        GLuint whiteTexture, glyphTexture;
    };
    // Draws everything collected, each run with its program, and empties the batch.
    void flush(const Programs& programs, const engine::Mat4& viewProj);
    int drawCalls() const { return drawCalls_; }
    void resetStats() { drawCalls_ = 0; }

private:
    void push(const engine::Vec3& p, const engine::Vec2& uv, engine::Color c, float mode);
    struct Corner {
        engine::Vec3 p;
        engine::Vec2 uv;
        engine::Color c;
    };
    // One triangle through the clip rectangle: pushed whole, cut into a fan, or dropped.
    void clipped(const Corner (&t)[3], float mode);
    struct Run {
        GLuint texture;
        bool glyphs;
        std::size_t first, count;
    };
    void select(GLuint texture, bool glyphs);
    Run& run();
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    GLuint current_ = 0;
    bool glyphs_ = false;
    GlVertexArray vao_;
    GlBuffer vbo_;
    std::size_t capacity_ = 0;
    std::optional<engine::Rect> clip_;
    int drawCalls_ = 0;
};

}  // namespace window
