/*
 * Gathers triangles on the CPU and draws them with one buffer upload per flush. Corners pass
 * through the optional clip rectangle into one vertex list, while runs_ records which stretch of
 * that list shares a texture or the glyph atlas. Runs are drawn in the order they were added, so
 * later shapes land over earlier ones when depth does not decide. flush() empties both lists but
 * keeps the selected texture, the clip rectangle and the buffer's capacity for the next round.
 */
#include "app/window/Batch.h"

#include <algorithm>
#include <cstddef>

#include "app/window/ShaderProgram.h"

namespace window {

namespace {
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// The vertex array remembers this layout together with the buffer, so flush() only has to bind it.
// The attribute numbers must match the shaders' inputs; colour bytes are normalized, so 255
// arrives as 1.0.
Batch::Batch() : vao_(genVertexArray()), vbo_(genBuffer()) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mode)));
    glBindVertexArray(0);
}

void Batch::select(GLuint texture, bool glyphs) {
    if (!runs_.empty() && current_ == texture && glyphs_ == glyphs) return;
    current_ = texture, glyphs_ = glyphs;
    // A run that received no vertices is retargeted, so switching textures several times before
    // drawing leaves no empty runs behind.
    if (!runs_.empty() && runs_.back().count == 0) {
        runs_.back().texture = texture, runs_.back().glyphs = glyphs;
        return;
    }
    runs_.push_back({texture, glyphs, vertices_.size(), 0});
}

void Batch::texture(GLuint sprite) { select(sprite, false); }
void Batch::glyphs() { select(0, true); }

Batch::Run& Batch::run() {
    // After a flush there is no run, yet the selection still holds; drawing without selecting
    // again opens a run with it.
    if (runs_.empty()) runs_.push_back({current_, glyphs_, vertices_.size(), 0});
    return runs_.back();
}

void Batch::push(const engine::Vec3& p, const engine::Vec2& uv, engine::Color c, float mode) {
    vertices_.push_back({p.x, p.y, p.z, uv.x, uv.y, byte(c.r), byte(c.g), byte(c.b), byte(c.a), mode});
}

void Batch::clipped(const Corner (&t)[3], float mode) {
    const engine::Vec2 lo = clip_->min, hi = clip_->max();
    auto inside = [&](const Corner& k) { return k.p.x >= lo.x && k.p.x <= hi.x && k.p.y >= lo.y && k.p.y <= hi.y; };
    Run& r = run();
    if (inside(t[0]) && inside(t[1]) && inside(t[2])) {
        for (const auto& k : t) push(k.p, k.uv, k.c, mode);
        r.count += 3;
        return;
    }
    // Sutherland-Hodgman against the four edges; a triangle gains at most one corner per edge.
    Corner a[8], b[8];
    int n = 3;
    std::copy(std::begin(t), std::end(t), a);
    // Keeps the part of the polygon on one side of an edge: side 1 keeps coordinates at or above
    // it, -1 those at or below. Three corners and four cuts give at most seven, which fits the
    // arrays of eight.
    auto cut = [&](int axis, float edge, float side) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Corner& p = a[i];
            const Corner& q = a[(i + 1) % n];
            const float dp = (p.p[axis] - edge) * side, dq = (q.p[axis] - edge) * side;
            if (dp >= 0) b[m++] = p;
            if ((dp >= 0) != (dq >= 0)) {
                // The signed distances give the crossing point. With the edge at 10, p at 4 and q
                // at 16, dp is -6 and dq is 6, so k is 0.5 and the new corner lies at 10, its
                // texture coordinate and colour blended alike.
                const float k = dp / (dp - dq);
                b[m++] = {p.p + (q.p - p.p) * k, p.uv + (q.uv - p.uv) * k, engine::Color::lerp(p.c, q.c, k)};
            }
        }
        n = m;
        std::copy(b, b + m, a);
    };
    cut(0, lo.x, 1);
    if (n) cut(0, hi.x, -1);
    if (n) cut(1, lo.y, 1);
    if (n) cut(1, hi.y, -1);
    // The remaining polygon is convex, so a fan from its first corner covers it: five corners make
    // three triangles, nine vertices.
    for (int i = 1; i + 1 < n; ++i) {
        for (const Corner* k : {&a[0], &a[i], &a[i + 1]}) push(k->p, k->uv, k->c, mode);
        r.count += 3;
    }
}

void Batch::triangle(const engine::Vec3 (&p)[3], const engine::Vec2 (&uv)[3], engine::Color c, Mode mode) {
    if (clip_) {
        clipped({{p[0], uv[0], c}, {p[1], uv[1], c}, {p[2], uv[2], c}}, mode);
        return;
    }
    Run& r = run();
    for (int i = 0; i < 3; ++i) push(p[i], uv[i], c, mode);
    r.count += 3;
}

void Batch::quad(const engine::Vec3 (&p)[4], const engine::Vec2 (&uv)[4], engine::Color c, Mode mode) {
    if (clip_) {
        clipped({{p[0], uv[0], c}, {p[1], uv[1], c}, {p[2], uv[2], c}}, mode);
        clipped({{p[0], uv[0], c}, {p[2], uv[2], c}, {p[3], uv[3], c}}, mode);
        return;
    }
    Run& r = run();
    for (int i : {0, 1, 2, 0, 2, 3}) push(p[i], uv[i], c, mode);
    r.count += 6;
}

void Batch::quadColors(const engine::Vec3 (&p)[4], const engine::Vec2 (&uv)[4], const engine::Color (&c)[4]) {
    if (clip_) {
        clipped({{p[0], uv[0], c[0]}, {p[1], uv[1], c[1]}, {p[2], uv[2], c[2]}}, Sprite);
        clipped({{p[0], uv[0], c[0]}, {p[2], uv[2], c[2]}, {p[3], uv[3], c[3]}}, Sprite);
        return;
    }
    Run& r = run();
    for (int i : {0, 1, 2, 0, 2, 3}) push(p[i], uv[i], c[i], Sprite);
    r.count += 6;
}

void Batch::flush(const Programs& programs, const engine::Mat4& viewProj) {
    if (vertices_.empty()) {
        runs_.clear();
        return;
    }
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > capacity_) {
        // Growth at least doubles to keep reallocations rare: from 1000 bytes, a need of 1100
        // gives 2000 and a need of 5000 gives 5000.
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    for (ShaderProgram* p : {&programs.sprites, &programs.plain, &programs.glyphs}) {
        p->use();
        p->set("uViewProj", viewProj);
    }
    // The loop above leaves the glyph program in use, so a first run of glyphs needs no switch.
    ShaderProgram* inUse = &programs.glyphs;
    GLuint bound = 0;
    for (const Run& r : runs_) {
        if (r.count == 0) continue;
        const bool plain = !r.glyphs && r.texture == programs.whiteTexture;
        ShaderProgram* want = r.glyphs ? &programs.glyphs : plain ? &programs.plain : &programs.sprites;
        if (want != inUse) want->use(), inUse = want;
        const GLuint texture = r.glyphs ? programs.glyphTexture : r.texture;
        // Plain runs bind nothing, so a white shape between two runs of the same picture does not
        // cause a second bind.
        if (!plain && texture != bound) glBindTexture(GL_TEXTURE_2D, texture), bound = texture;
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    vertices_.clear();
    runs_.clear();
}

}  // namespace window
