#include "app/window/FontAtlas.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace window {

struct FontAtlas::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

FontAtlas::FontAtlas(const std::filesystem::path& ttf) : font_(std::make_unique<Font>()) {
    std::ifstream in(ttf, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the font " + ttf.string());
    font_->data.assign(std::istreambuf_iterator<char>(in), {});
    if (font_->data.empty() || !stbtt_InitFont(&font_->info, font_->data.data(), stbtt_GetFontOffsetForIndex(font_->data.data(), 0)))
        throw std::runtime_error("not a usable TrueType font: " + ttf.string());
    scale_ = stbtt_ScaleForMappingEmToPixels(&font_->info, kBasePx);
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&font_->info, &a, &d, &g);
    ascent_ = static_cast<float>(a) * scale_;
    descent_ = static_cast<float>(d) * scale_;
    lineGap_ = static_cast<float>(g) * scale_;
    pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
}

FontAtlas::~FontAtlas() = default;

const FontAtlas::Glyph& FontAtlas::glyph(std::uint32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    Glyph g;
    const int index = stbtt_FindGlyphIndex(&font_->info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font_->info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale_;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = index ? stbtt_GetGlyphSDF(&font_->info, scale_, index, kPadding, 128, 128.0f / kPadding, &w, &h, &xoff, &yoff)
                               : nullptr;
    if (sdf && w > 0 && h > 0) {
        if (shelfX_ + w + 1 > kAtlasSize) shelfX_ = 1, shelfY_ += shelfH_ + 1, shelfH_ = 0;
        if (shelfY_ + h + 1 > kAtlasSize) {
            full_ = true;  // the glyph is skipped; text stays readable for what is already in
        } else {
            for (int y = 0; y < h; ++y)
                std::copy(sdf + y * w, sdf + (y + 1) * w, pixels_.begin() + static_cast<std::ptrdiff_t>((shelfY_ + y) * kAtlasSize + shelfX_));
            const float inv = 1.0f / kAtlasSize;
            g.u0 = static_cast<float>(shelfX_) * inv, g.u1 = static_cast<float>(shelfX_ + w) * inv;
            g.v0 = static_cast<float>(shelfY_) * inv, g.v1 = static_cast<float>(shelfY_ + h) * inv;
            g.x0 = static_cast<float>(xoff), g.x1 = static_cast<float>(xoff + w);
            g.y1 = static_cast<float>(-yoff), g.y0 = static_cast<float>(-yoff - h);
            g.visible = true;
            shelfX_ += w + 1;
            shelfH_ = std::max(shelfH_, h);
            dirty_ = true;
        }
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return glyphs_.emplace(codepoint, g).first->second;
}

float FontAtlas::kerning(std::uint32_t a, std::uint32_t b) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(a), static_cast<int>(b))) * scale_;
}

void FontAtlas::bind(GLenum unit) {
    glActiveTexture(unit);
    if (!texture_) {
        texture_ = GlTexture(genTexture());
        glBindTexture(GL_TEXTURE_2D, texture_.get());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        dirty_ = false;
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    if (dirty_) {
        // Only the rows that can have changed: the atlas fills top down.
        const int rows = std::min(kAtlasSize, shelfY_ + shelfH_ + 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, rows, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        dirty_ = false;
    }
}

}  // namespace window
