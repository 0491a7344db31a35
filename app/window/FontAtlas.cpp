/*
 * Turns code points into signed distance field bitmaps, packed row by row into one texture.
 * glyph() makes a bitmap on the first request, remembers its place and metrics, and queues the
 * pixels without touching OpenGL; texture() creates the texture when first called and uploads the
 * queue. So texture() has to follow the glyph() calls whose quads are about to be drawn, with the
 * context current. Metrics are in pixels at kBasePx.
 */
#include "app/window/FontAtlas.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace window {

// The font file mapped, not copied: only the glyphs used are ever read in, and the pages stay
// shared with the system's file cache.
struct FontAtlas::Font {
    // MAP_FAILED marks "nothing mapped", so the destructor is also right when the constructor
    // throws before or at the mapping.
    void* data = MAP_FAILED;
    std::size_t size = 0;
    stbtt_fontinfo info{};
    ~Font() {
        if (data != MAP_FAILED) munmap(data, size);
    }
    const unsigned char* bytes() const { return static_cast<const unsigned char*>(data); }
};

FontAtlas::FontAtlas(const std::filesystem::path& ttf) : font_(std::make_unique<Font>()) {
    const int fd = ::open(ttf.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // An empty file is refused here, since a mapping of length zero fails.
    if (fd < 0 || fstat(fd, &st) != 0 || st.st_size <= 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot read the font " + ttf.string());
    }
    font_->size = static_cast<std::size_t>(st.st_size);
    // The mapping outlives the descriptor. stb_truetype keeps a pointer into these bytes, so they
    // must live as long as info does.
    font_->data = mmap(nullptr, font_->size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (font_->data == MAP_FAILED || !stbtt_InitFont(&font_->info, font_->bytes(), stbtt_GetFontOffsetForIndex(font_->bytes(), 0)))
        throw std::runtime_error("not a usable TrueType font: " + ttf.string());
    // Font units to pixels: with 1000 units per em the scale is 0.04, and an advance of 500
    // becomes 20 pixels.
    scale_ = stbtt_ScaleForMappingEmToPixels(&font_->info, kBasePx);
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&font_->info, &a, &d, &g);
    ascent_ = static_cast<float>(a) * scale_;
    descent_ = static_cast<float>(d) * scale_;
    lineGap_ = static_cast<float>(g) * scale_;
}

FontAtlas::~FontAtlas() = default;

// The reference stays valid while later glyphs are added, because a rehash does not move the map's
// elements. Glyphs without a picture are remembered too, so they are not tried again.
const FontAtlas::Glyph& FontAtlas::glyph(std::uint32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    Glyph g;
    // Index 0 means the font lacks the character: it keeps an advance but gets no picture.
    const int index = stbtt_FindGlyphIndex(&font_->info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font_->info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale_;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        index ? stbtt_GetGlyphSDF(&font_->info, scale_, index, kPadding, 128, 128.0f / kPadding, &w, &h, &xoff, &yoff) : nullptr;
    if (sdf && w > 0 && h > 0) {
        // Starts a new shelf when the row is full: at x 980 a width of 50 needs 1031 of 1024. The
        // spare texel keeps filtering out of the neighbour.
        if (shelfX_ + w + 1 > kAtlasWidth) shelfX_ = 1, shelfY_ += shelfH_ + 1, shelfH_ = 0;
        // A glyph that no longer fits is left out; the text stays readable for the rest.
        if (shelfY_ + h + 1 <= kAtlasHeight) {
            pending_.push_back({shelfX_, shelfY_, w, h, std::vector<std::uint8_t>(sdf, sdf + static_cast<std::ptrdiff_t>(w) * h)});
            g.u0 = static_cast<float>(shelfX_) / kAtlasWidth, g.u1 = static_cast<float>(shelfX_ + w) / kAtlasWidth;
            g.v0 = static_cast<float>(shelfY_) / kAtlasHeight, g.v1 = static_cast<float>(shelfY_ + h) / kAtlasHeight;
            g.x0 = static_cast<float>(xoff), g.x1 = static_cast<float>(xoff + w);
            // stb_truetype measures y downwards from the baseline: yoff -30 and height 36 give a
            // top of 30 and a bottom of -6.
            g.y1 = static_cast<float>(-yoff), g.y0 = static_cast<float>(-yoff - h);
            g.visible = true;
            shelfX_ += w + 1;
            shelfH_ = std::max(shelfH_, h);
        }
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return glyphs_.emplace(codepoint, g).first->second;
}

float FontAtlas::kerning(std::uint32_t a, std::uint32_t b) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(a), static_cast<int>(b))) * scale_;
}

GLuint FontAtlas::texture() {
    // Glyph rows are packed without padding; the default alignment of 4 would skew widths that are
    // no multiple of it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!texture_) {
        texture_ = GlTexture(genTexture());
        glBindTexture(GL_TEXTURE_2D, texture_.get());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Zero is "far outside every glyph", so filtering at a glyph's edge never picks up noise.
        const std::vector<std::uint8_t> empty(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_.get());
    }
    for (const auto& p : pending_) glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, p.w, p.h, GL_RED, GL_UNSIGNED_BYTE, p.pixels.data());
    pending_.clear();
    return texture_.get();
}

}  // namespace window
