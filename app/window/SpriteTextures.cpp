/*
 * Turns a sprite name into a GL texture and keeps it in a map, so later requests reuse it. A PNG
 * in the sprites folder wins, then a surface pattern, then a generated shape. Whatever the source,
 * upload() builds the mipmap chain on the CPU and leaves the texture bound, which the callers rely
 * on to change its filtering or wrapping afterwards. Returned references survive later insertions,
 * since unordered_map does not move its elements.
 */
#include "app/window/SpriteTextures.h"

#include <algorithm>
#include <vector>

#include "engine/render/SpriteShapes.h"
#include "engine/render/SurfacePatterns.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace window {

namespace {
// The next smaller level by averaging 2x2 blocks. Made here rather than by the driver: software
// GL compiles a blit program for glGenerateMipmap, which costs more than the whole start-up.
std::vector<unsigned char> halve(const std::vector<unsigned char>& src, int w, int h, int& nw, int& nh) {
    // Rounds down but stays at 1 or more: 5x1 becomes 2x1, then 1x1.
    nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
    std::vector<unsigned char> out(static_cast<std::size_t>(nw) * nh * 4);
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // The clamp matters once a side is 1: its only row or column is then read
                        // twice. An odd side above 1 loses its last line: with w = 5, columns 0 to
                        // 3 are read.
                        const int sx = std::min(x * 2 + dx, w - 1), sy = std::min(y * 2 + dy, h - 1);
                        sum += src[(static_cast<std::size_t>(sy) * w + sx) * 4 + c];
                    }
                // Adding 2 rounds to nearest: a sum of 7 gives 2 instead of 1.
                out[(static_cast<std::size_t>(y) * nw + x) * 4 + c] = static_cast<unsigned char>((sum + 2) / 4);
            }
    return out;
}
}  // namespace

SpriteTextures::Entry SpriteTextures::upload(int w, int h, const unsigned char* rgba, int border) {
    Entry e;
    e.texture = GlTexture(genTexture());
    e.width = w, e.height = h, e.border = border;
    glBindTexture(GL_TEXTURE_2D, e.texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<unsigned char> level(rgba, rgba + static_cast<std::size_t>(w) * h * 4);
    int lw = w, lh = h, index = 0;
    for (;;) {
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        // The chain goes down to 1x1: 8x2 is followed by 4x1, 2x1 and 1x1, so index ends at 3.
        if (lw == 1 && lh == 1) break;
        int nw, nh;
        level = halve(level, lw, lh, nw, nh);
        lw = nw, lh = nh, ++index;
    }
    // Names the last level uploaded, so sampling does not expect more.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, index);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);  // half the fetches of trilinear
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return e;
}

const SpriteTextures::Entry& SpriteTextures::white() {
    // Stored under the empty name, which get() sends here, so it cannot clash with a sprite.
    if (auto it = entries_.find(""); it != entries_.end()) return it->second;
    // Plain colour: one texel, nearest, the cheapest fetch there is for full-screen tints.
    const unsigned char px[4] = {255, 255, 255, 255};
    Entry e = upload(1, 1, px, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return entries_.emplace("", std::move(e)).first->second;
}

const SpriteTextures::Entry& SpriteTextures::get(const std::string& name) {
    if (name.empty() || name == "white") return white();
    // A kept entry is returned without looking at the folder again, so a PNG added later is not
    // picked up.
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    Entry e;
    // Only plain names: a sprite name never reaches outside the sprites folder.
    const bool plain = !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
    const auto file = dir_ / (name + ".png");
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = nullptr;
    std::error_code ec;
    // Four channels are asked for whatever the file holds, as upload() takes RGBA. A file that
    // does not decode leaves pixels null and falls through to the built-in pictures.
    if (plain && std::filesystem::is_regular_file(file, ec)) pixels = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (pixels) {
        e = upload(w, h, pixels, 0);
        // upload() worked on its own copy, so the decoder's memory can go.
        stbi_image_free(pixels);
    } else if (engine::SurfacePatterns::has(name)) {
        // Ground and stand details repeat across their surface.
        const auto img = engine::SurfacePatterns::make(name);
        e = upload(img.width, img.height, img.rgba.data(), 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        // Takes the remaining names, including those that are not plain. Only these shapes bring a
        // border for sliced drawing.
        const auto img = engine::SpriteShapes::make(engine::SpriteShapes::resolve(name));
        e = upload(img.width, img.height, img.rgba.data(), img.border);
    }
    return entries_.emplace(name, std::move(e)).first->second;
}

}  // namespace window
