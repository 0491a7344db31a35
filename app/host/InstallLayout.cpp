/*
 * Finds the content folder by its place relative to the executable, and draws the game's icon on
 * the CPU. The icon starts as a transparent float RGBA canvas. Each layer is blended over what is
 * already there, so the order of the layer list decides what covers what. Only the finished canvas
 * is rounded to bytes and written out as a PNG.
 */
#include "app/host/InstallLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteShapes.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace host {

// Two steps up drop the file name and its folder: /usr/bin/lobshot gives
// /usr/share/lobshot/content. With the error code passed in, a folder that is missing or cannot be
// read gives an empty path instead of an exception.
std::filesystem::path InstallLayout::contentBeside(const std::filesystem::path& executable) {
    std::error_code ec;
    const auto dir = executable.parent_path().parent_path() / "share" / "lobshot" / "content";
    return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

// Asks Linux for the running binary's real path, so neither the working directory nor a symlink
// used to start the game matters.
std::filesystem::path InstallLayout::installedContent() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : contentBeside(self);
}

namespace {
// One layer of the emblem: a built-in shape tinted, placed by centre and size in 0..1 of the icon.
struct Layer {
    const char* shape;
    engine::Color color;
    engine::Vec2 centre;
    float size;
};

// Walks the canvas pixels and maps each back into the shape, so scaling leaves no holes. A layer
// centred at 0.71 with size 0.36 covers 0.53 to 0.89: at n = 100, column 53 gives u = 0.014 and is
// painted, column 52 gives -0.014 and is skipped.
void paint(std::vector<float>& rgba, int n, const Layer& l) {
    const auto img = engine::SpriteShapes::make(l.shape);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = ((static_cast<float>(x) + 0.5f) / n - l.centre.x) / l.size + 0.5f;
            const float v = ((static_cast<float>(y) + 0.5f) / n - l.centre.y) / l.size + 0.5f;
            if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
            // Nearest sample; the min keeps a product rounded up to the full width or height
            // inside the image.
            const int sx = std::min(static_cast<int>(u * img.width), img.width - 1),
                      sy = std::min(static_cast<int>(v * img.height), img.height - 1);
            const auto* s = &img.rgba[(static_cast<std::size_t>(sy) * img.width + sx) * 4];
            // Only the shape's red channel is read, as a grey shade that the tint multiplies.
            const float a = s[3] / 255.0f * l.color.a, shade = s[0] / 255.0f;
            float* d = &rgba[(static_cast<std::size_t>(y) * n + x) * 4];
            const float c[3] = {l.color.r * shade, l.color.g * shade, l.color.b * shade};
            for (int k = 0; k < 3; ++k) d[k] = d[k] * (1 - a) + c[k] * a;
            // Coverage builds up without passing 1: 0.5 over 0.5 gives 0.75.
            d[3] = d[3] + a * (1 - d[3]);
        }
}
}  // namespace

bool InstallLayout::writeIcon(const std::filesystem::path& file, int size, std::string* error) {
    // Sizes outside 16 to 1024 are pulled to the nearer limit, not refused.
    const int n = std::clamp(size, 16, 1024);
    std::vector<float> rgba(static_cast<std::size_t>(n) * n * 4, 0.0f);
    // The splash emblem, rows from the top: rim, disc, court, ball and its seams.
    const Layer layers[] = {
        {"circle", {1, 1, 1, 1}, {0.5f, 0.5f}, 1.0f},        {"circle", {0.18f, 0.545f, 0.341f, 1}, {0.5f, 0.5f}, 0.94f},
        {"courtemblem", {1, 1, 1, 1}, {0.5f, 0.57f}, 0.86f}, {"circle", {0.843f, 0.949f, 0.227f, 1}, {0.71f, 0.28f}, 0.36f},
        {"ballseam", {1, 1, 1, 1}, {0.71f, 0.28f}, 0.36f},
    };
    for (const auto& l : layers) paint(rgba, n, l);
    std::vector<unsigned char> bytes(rgba.size());
    for (std::size_t i = 0; i < rgba.size(); ++i) bytes[i] = static_cast<unsigned char>(std::lround(std::clamp(rgba[i], 0.0f, 1.0f) * 255));
    if (!stbi_write_png(file.c_str(), n, n, 4, bytes.data(), n * 4)) {
        if (error) *error = "could not write " + file.string();
        return false;
    }
    return true;
}

}  // namespace host
