/*
 * Walks the interface's draw list in order and hands each graphic to a batch as textured quads or
 * triangles in screen pixels. Images, fills and texts are worked out in the element's unit square
 * and reach the screen through a Frame, so a turned or skewed element needs no special case;
 * graphics with their own mesh go through their transform instead. The clip is set on the batch
 * before a graphic is drawn and lifted at the end. When the caller passes a record list, what was
 * drawn is also noted there with its screen bounds.
 */
#include "app/window/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "app/window/Batch.h"
#include "app/window/FontAtlas.h"
#include "app/window/SpriteTextures.h"
#include "app/window/TextLayout.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace window {

namespace {
using engine::Vec2;
using engine::Vec3;
constexpr float kPi = 3.14159265359f;

Vec3 v3(Vec2 p) { return {p.x, p.y, 0}; }

// A part of the unit square, with the matching part of the texture (v runs down the image).
void rectPart(Batch& b, const UiPainter::Frame& f, Vec2 a, Vec2 c, Vec2 uvA, Vec2 uvC, engine::Color color) {
    // Corners go lower-left, upper-left, upper-right, lower-right; the texture coordinates must be
    // listed in the same order.
    const Vec3 p[4] = {v3(f.at(a.x, a.y)), v3(f.at(a.x, c.y)), v3(f.at(c.x, c.y)), v3(f.at(c.x, a.y))};
    const Vec2 uv[4] = {{uvA.x, 1 - uvA.y}, {uvA.x, 1 - uvC.y}, {uvC.x, 1 - uvC.y}, {uvC.x, 1 - uvA.y}};
    b.quad(p, uv, color);
}

// Where a ray from a point inside the unit square leaves it.
Vec2 exitPoint(Vec2 from, float angle) {
    const Vec2 d(std::cos(angle), std::sin(angle));
    // The nearest wall the ray heads for wins. From the centre at angle 0 only the right wall
    // counts: t = 0.5, giving (1, 0.5). The thresholds keep a ray parallel to a wall from dividing
    // by almost zero.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - from.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -from.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - from.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -from.y / d.y);
    return from + d * t;
}

TextLayout::HAlign hOf(engine::Text::Alignment a) {
    switch (a) {
        case engine::Text::Alignment::UpperCenter:
        case engine::Text::Alignment::MiddleCenter:
        case engine::Text::Alignment::LowerCenter:
            return TextLayout::HAlign::Center;
        case engine::Text::Alignment::UpperRight:
        case engine::Text::Alignment::MiddleRight:
        case engine::Text::Alignment::LowerRight:
            return TextLayout::HAlign::Right;
        default:
            return TextLayout::HAlign::Left;
    }
}
// Relies on the order of the enum: values 0 to 2 are the upper row, 3 to 5 the middle one, the
// rest the lower one. Reordering it would break this function, while hOf goes by name.
TextLayout::VAlign vOf(engine::Text::Alignment a) {
    const int i = static_cast<int>(a);
    return i < 3 ? TextLayout::VAlign::Top : i < 6 ? TextLayout::VAlign::Middle : TextLayout::VAlign::Bottom;
}
}  // namespace

void UiPainter::paint(engine::Engine& engine, Batch& batch, std::vector<DrawRecord>* records) {
    auto* ui = engine.findSystem<engine::UiSystem>();
    if (!ui) return;
    for (engine::Graphic* g : ui->drawList()) {
        const engine::Color c = g->drawColor();
        if (c.a <= 0.001f) continue;
        auto* rt = g->rectTransform();
        if (!rt) continue;
        const auto clip = engine::RectMask::clipFor(g->gameObject());
        if (clip && (clip->size.x <= 0 || clip->size.y <= 0)) continue;
        // Set for each graphic, also when there is no mask, so that the previous graphic's clip
        // does not carry over.
        batch.clipTo(clip);
        if (g->hasOwnMesh()) {
            ownMesh(*g, c, clip, batch, records);
            continue;
        }
        const auto corners = rt->cornersNoSync();  // lower-left, upper-left, upper-right, lower-right
        // Corners (10, 20), (110, 20) and (10, 60) for lower-left, lower-right and upper-left give
        // ex = (100, 0) and ey = (0, 40), so at(0.5, 0.5) is (60, 40).
        const Frame f{corners[0], corners[3] - corners[0], corners[1] - corners[0]};
        const Vec2 localSize = rt->rect().size;
        // The image and nine-part code divides by these sizes, so a flat element has to stop here.
        if (std::abs(localSize.x) < 1e-4f || std::abs(localSize.y) < 1e-4f) continue;
        std::string what;
        if (const auto* img = dynamic_cast<const engine::Image*>(g)) {
            image(*img, f, localSize, c, batch);
            what = img->sprite;
        } else if (const auto* txt = dynamic_cast<const engine::Text*>(g)) {
            if (txt->text.empty()) continue;
            text(*txt, f, localSize, c, batch);
            what = txt->text;
        } else {
            continue;  // a bare graphic is an invisible hit area
        }
        if (records) {
            // The upright box around all four corners, which for a turned element is larger than
            // the element. It is not trimmed to the mask, unlike the box ownMesh records.
            Vec2 lo = corners[0], hi = corners[0];
            for (auto& p : corners) lo = glm::min(lo, p), hi = glm::max(hi, p);
            records->push_back({dynamic_cast<const engine::Text*>(g) ? "text" : "image", g->gameObject().path(), lo, hi, c, what});
        }
    }
    // Leaves the batch unclipped for whatever is drawn next.
    batch.clipTo(std::nullopt);
}

void UiPainter::ownMesh(engine::Graphic& g, engine::Color tint, const std::optional<engine::Rect>& clip, Batch& batch,
                        std::vector<DrawRecord>* records) {
    const auto& vh = g.mesh();
    if (vh.quadCount() == 0) return;
    const std::string tex = g.mainTexture();
    batch.texture((tex.empty() ? sprites_.white() : sprites_.get(tex)).texture.get());
    // Local canvas units to screen pixels: under a canvas the world is the screen.
    const engine::Mat4& toScreen = g.transform().localToWorld();
    const auto& v = vh.vertices();
    // Starts inside out, so the first vertex sets both bounds, and a mesh that yields no full quad
    // is caught by the lo > hi test below.
    Vec2 lo(1e9f), hi(-1e9f);
    // Four vertices in a row make one quad; a remainder of fewer than four is ignored.
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
        Vec3 p[4];
        Vec2 uv[4];
        engine::Color col[4];
        for (int i = 0; i < 4; ++i) {
            const auto& u = v[q + static_cast<std::size_t>(i)];
            const Vec3 s(toScreen * engine::Vec4(u.position, 1));
            p[i] = {s.x, s.y, 0};
            uv[i] = {u.uv0.x, 1 - u.uv0.y};  // the textures' rows run down
            col[i] = {u.color.r * tint.r, u.color.g * tint.g, u.color.b * tint.b, u.color.a * tint.a};
            lo = glm::min(lo, Vec2(s)), hi = glm::max(hi, Vec2(s));
        }
        batch.quadColors(p, uv, col);
    }
    if (!records) return;
    // Only the record is trimmed here; the quads went to the batch whole, with the clip that paint
    // set. A box ending at x = 50 under a mask starting at 60 gives lo 60 > hi 50 and leaves no
    // record.
    if (clip) lo = glm::max(lo, clip->min), hi = glm::min(hi, clip->max());
    if (lo.x > hi.x || lo.y > hi.y) return;  // all cut away
    records->push_back({"uiMesh", g.gameObject().path(), lo, hi, tint, std::to_string(vh.quadCount())});
}

void UiPainter::image(const engine::Image& img, const Frame& f, Vec2 localSize, engine::Color c, Batch& batch) {
    const auto& tex = img.sprite.empty() ? sprites_.white() : sprites_.get(img.sprite);
    batch.texture(tex.texture.get());
    // Filled images leave before the aspect step, so preserveAspect has no effect on them.
    if (img.imageType == engine::Image::Type::Filled) {
        filled(img, tex, f, localSize, c, batch);
        return;
    }
    Frame frame = f;
    if (img.preserveAspect && tex.height > 0 && !img.sprite.empty()) {
        // Shrink the square to the picture's proportions, centred.
        const float want = static_cast<float>(tex.width) / static_cast<float>(tex.height);
        const float have = localSize.x / localSize.y;
        if (have > want) {
            // A square sprite in a 200 by 100 element has want 1 and have 2, so k = 0.5: the frame
            // starts a quarter of the way in and is half as wide.
            const float k = want / have;
            frame = {f.at((1 - k) * 0.5f, 0), f.ex * k, f.ey};
        } else {
            const float k = have / want;
            frame = {f.at(0, (1 - k) * 0.5f), f.ex, f.ey * k};
        }
    }
    nineParts(tex.border, tex.width, tex.height, frame, localSize, {0, 0}, {1, 1}, c, batch);
}

void UiPainter::nineParts(int border, int texW, int texH, const Frame& f, Vec2 localSize, Vec2 clipLo, Vec2 clipHi, engine::Color c,
                          Batch& batch) {
    // Without a border one quad does, and the visible span serves as its texture span too.
    if (border <= 0) {
        rectPart(batch, f, clipLo, clipHi, clipLo, clipHi, c);
        return;
    }
    // Nine parts: the corners keep their size in canvas units (one sprite pixel each); each part
    // is cut to the visible span (a filled bar shows its rounded end where the fill stops).
    const float bu = std::min(0.5f, static_cast<float>(border) / localSize.x);
    // Capped at half so that opposite borders meet instead of crossing: a border of 20 takes 0.2
    // of a height of 100, but on a height of 30 it would take 0.67 and is held at 0.5, which
    // leaves the middle row empty.
    const float bv = std::min(0.5f, static_cast<float>(border) / localSize.y);
    const float tu = static_cast<float>(border) / static_cast<float>(texW);
    const float tv = static_cast<float>(border) / static_cast<float>(texH);
    const float xs[4] = {0, bu, 1 - bu, 1}, ys[4] = {0, bv, 1 - bv, 1};
    const float us[4] = {0, tu, 1 - tu, 1}, vs[4] = {0, tv, 1 - tv, 1};
    // Trims the span a..b to lo..hi and moves the texture span by the same proportion; false when
    // nothing is left. Span 0.2..0.8 with texture 0.25..0.75, cut at 0.5, keeps 0.2..0.5 and
    // texture 0.25..0.5.
    auto cut = [](float a, float b, float lo, float hi, float ta, float tb, float& ca, float& cb, float& cta, float& ctb) {
        ca = std::max(a, lo), cb = std::min(b, hi);
        if (cb <= ca) return false;
        cta = ta + (tb - ta) * (ca - a) / (b - a);
        ctb = ta + (tb - ta) * (cb - a) / (b - a);
        return true;
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            float x0, x1, u0, u1, y0, y1, v0, v1;
            if (!cut(xs[i], xs[i + 1], clipLo.x, clipHi.x, us[i], us[i + 1], x0, x1, u0, u1)) continue;
            if (!cut(ys[j], ys[j + 1], clipLo.y, clipHi.y, vs[j], vs[j + 1], y0, y1, v0, v1)) continue;
            rectPart(batch, f, {x0, y0}, {x1, y1}, {u0, v0}, {u1, v1}, c);
        }
}

void UiPainter::filled(const engine::Image& img, const SpriteTextures::Entry& tex, const Frame& f, Vec2 localSize, engine::Color c,
                       Batch& batch) {
    using M = engine::Image::FillMethod;
    const float amount = img.fill();
    if (amount <= 0) return;
    const int origin = img.fillOrigin;
    if (img.fillMethod == M::Horizontal || img.fillMethod == M::Vertical) {
        // The visible span of the unit square. A horizontal fill of 0.3 shows x from 0 to 0.3, or
        // from 0.7 to 1 when the origin is 1.
        Vec2 a(0), b(1);
        const bool fromEnd = origin == 1;
        if (img.fillMethod == M::Horizontal) {
            fromEnd ? a.x = 1 - amount : b.x = amount;
        } else {
            fromEnd ? a.y = 1 - amount : b.y = amount;
        }
        // The sprite is laid out at full size and cut at the fill, so its picture is uncovered
        // rather than squeezed as the amount changes.
        nineParts(tex.border, tex.width, tex.height, f, localSize, a, b, c, batch);
        return;
    }
    // Radial fills: a fan around a pivot at the centre, an edge's middle or a corner.
    Vec2 pivot(0.5f);
    // For a full circle inward is the angle the fan starts at; for the half and quarter fans it
    // points from the pivot into the square, along the middle of the sweep.
    float inward = 0, sweep = 2 * kPi;
    if (img.fillMethod == M::Radial360) {
        const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
        // The mask keeps the index within the four entries whatever number the origin holds.
        inward = starts[origin & 3];
    } else if (img.fillMethod == M::Radial180) {
        const Vec2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
        const float normals[4] = {kPi / 2, 0, -kPi / 2, kPi};
        pivot = pivots[origin & 3];
        inward = normals[origin & 3];
        sweep = kPi;
    } else {
        const Vec2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom-left, top-left, top-right, bottom-right
        const float diagonals[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
        pivot = pivots[origin & 3];
        inward = diagonals[origin & 3];
        sweep = kPi / 2;
    }
    // Angles grow counter-clockwise in a square whose y runs up, so a clockwise fill counts down.
    const float dir = img.fillClockwise ? -1.0f : 1.0f;
    // Half and quarter fans begin half a sweep before their middle. A clockwise quarter fan at the
    // bottom-left has its middle at 45 degrees and starts at 90; filled by half, it ends at 45.
    const float start = img.fillMethod == M::Radial360 ? inward : inward - dir * sweep * 0.5f;
    const float end = start + dir * sweep * amount;
    // Steps small enough to follow the square, plus its corners exactly.
    std::vector<float> angles;
    // One step spans at most 7.5 degrees, so a full turn takes about 48.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(end - start) / (kPi / 24))));
    for (int i = 0; i <= steps; ++i) angles.push_back(start + (end - start) * static_cast<float>(i) / static_cast<float>(steps));
    // A triangle whose outer edge passed a corner of the square would slice that corner off, so
    // each corner inside the sweep gets an angle of its own.
    for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        const Vec2 d = corner - pivot;
        // A corner that is the pivot itself has no direction.
        if (glm::length(d) < 1e-5f) continue;
        float a = std::atan2(d.y, d.x);
        // atan2 stays within half a turn either way, while the fan may run beyond that. A full
        // clockwise circle from the top goes from 90 to -270 degrees, and the top-left corner at
        // 135 is found there as -225. The strict comparisons leave out corners that fall on the
        // start or end, which the steps already hold.
        for (float k = -2; k <= 2; ++k) {
            const float cand = a + k * 2 * kPi;
            if ((cand - start) * dir > 0 && (end - cand) * dir > 0) angles.push_back(cand);
        }
    }
    // The corner angles were appended last, and neighbours in this list become triangles, so they
    // must be put in sweep order: rising, or falling for a clockwise fill.
    std::sort(angles.begin(), angles.end(), [dir](float x, float y) { return x * dir < y * dir; });
    auto uvOf = [](Vec2 p) { return Vec2(p.x, 1 - p.y); };
    // Each neighbouring pair of angles closes one triangle with the pivot. The sprite's border
    // plays no part in radial fills: the picture is stretched over the whole square.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vec2 a = exitPoint(pivot, angles[i]), b = exitPoint(pivot, angles[i + 1]);
        const Vec3 p[3] = {v3(f.at(pivot.x, pivot.y)), v3(f.at(a.x, a.y)), v3(f.at(b.x, b.y))};
        const Vec2 uv[3] = {uvOf(pivot), uvOf(a), uvOf(b)};
        batch.triangle(p, uv, c);
    }
}

// Takes the larger of the two axes' pixels per unit. An element of 200 by 50 units turned until it
// covers 100 by 50 pixels has 0.5 across and 1 up, so its text is laid out at 1 in a 200 by 50
// box. An element without size gives a zero scale and box, on which text returns before dividing
// by the box.
UiPainter::TextScale UiPainter::textScale(const Frame& f, Vec2 localSize) {
    const Vec2 size(std::abs(localSize.x), std::abs(localSize.y));
    if (size.x < 1e-6f || size.y < 1e-6f) return {};
    const float px = std::max(glm::length(f.ex) / size.x, glm::length(f.ey) / size.y);
    return {px, size * px};
}

void UiPainter::text(const engine::Text& txt, const Frame& f, Vec2 localSize, engine::Color c, Batch& batch) {
    // Lay out in screen pixels so the glyphs come out sharp, then map onto the element. One scale
    // serves both ways: a word turned away from the screen keeps its lines and only looks narrower.
    const TextScale scale = textScale(f, localSize);
    const Vec2 box = scale.box;
    if (box.x < 1e-3f || box.y < 1e-3f) return;
    TextLayout::Options o;
    o.fontPx = static_cast<float>(txt.fontSize) * scale.px;
    o.box = box;
    o.h = hOf(txt.alignment);
    o.v = vOf(txt.alignment);
    o.color = c;
    const auto laid = TextLayout::layout(font_, txt.text, o);
    // Draws all glyphs once, shifted by an offset in layout pixels.
    auto emit = [&](Vec2 offset, Batch::Mode mode, bool outline) {
        for (const auto& q : laid.quads) {
            // Back from layout pixels to the unit square: in a 200 by 50 box the point (50, 25)
            // becomes (0.25, 0.5). Text that overflows the box goes past 0..1 and is still drawn.
            const Vec2 a = (q.min + offset) / box, b = (q.max + offset) / box;
            const Vec3 p[4] = {v3(f.at(a.x, a.y)), v3(f.at(a.x, b.y)), v3(f.at(b.x, b.y)), v3(f.at(b.x, a.y))};
            // No flip of v here, since the layout already paired it with a y that runs up.
            const Vec2 uv[4] = {q.uvMin, {q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}};
            engine::Color col = q.color;
            // The outline ignores colour tags but follows each glyph's alpha, so it fades along
            // with the text.
            if (outline) col = {txt.outlineColor.r, txt.outlineColor.g, txt.outlineColor.b, txt.outlineColor.a * q.color.a};
            batch.quad(p, uv, col, mode);
        }
    };
    batch.glyphs();
    // The outline goes first so that the glyphs cover it. Its distance is in element units, hence
    // the same scale as the font size.
    if (txt.outline) emit(txt.outlineDistance * scale.px, Batch::GlyphOutline, true);
    emit(Vec2(0), Batch::Glyph, false);
}

}  // namespace window
