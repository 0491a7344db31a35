#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/window/GlHandle.h"

namespace window {

// Glyphs of one TrueType font as signed distance fields in one texture, added as text needs
// them, so any size draws sharp from the same atlas.
class FontAtlas {
public:
    static constexpr float kBasePx = 40;                          // em size the fields are made at
    static constexpr int kPadding = 5;                            // pixels of field around each glyph
    static constexpr int kAtlasWidth = 1024, kAtlasHeight = 512;  // about 300 glyphs

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad around the pen at kBasePx, y up
        float advance = 0;
        bool visible = false;  // false for spaces and glyphs that did not fit
    };

    // Throws std::runtime_error when the file cannot be read or is no font.
    explicit FontAtlas(const std::filesystem::path& ttf);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    const Glyph& glyph(std::uint32_t codepoint);
    float kerning(std::uint32_t a, std::uint32_t b) const;  // at kBasePx
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    // The texture, with every glyph made so far sent to it.
    GLuint texture();

private:
    struct Font;
    struct Pending {
        int x, y, w, h;
        std::vector<std::uint8_t> pixels;
    };
    std::unique_ptr<Font> font_;
    std::vector<Pending> pending_;  // made since the last upload; the texture holds the rest
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    GlTexture texture_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    float scale_ = 1, ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace window
