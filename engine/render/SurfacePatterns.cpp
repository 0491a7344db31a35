#include "engine/render/SurfacePatterns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace engine {

namespace {

constexpr int kN = SurfacePatterns::kSize;

float hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth noise on a lattice of cx by cy cells that wraps at the picture's edges, so tiles meet.
float wrappedNoise(float u, float v, int cx, int cy, std::uint32_t seed) {
    const float x = u * static_cast<float>(cx), y = v * static_cast<float>(cy);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) { return hash(((i % cx) + cx) % cx, ((j % cy) + cy) % cy, seed); };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;  // 0..1
}

// Octaves from coarse to fine, centred on 0 (about -0.5..0.5); stretch > 1 draws streaks along u.
float fbm(float u, float v, int cells, int octaves, std::uint32_t seed, int stretch = 1) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o, cells *= 2, amp *= 0.5f) {
        sum += amp * (wrappedNoise(u, v, std::max(cells / stretch, 1), cells, seed + static_cast<std::uint32_t>(o)) - 0.5f);
        norm += amp;
    }
    return sum / norm;
}

// Each pattern gives a brightness around 1 at a point of the tile (u, v in 0..1).
using Pattern = std::function<float(float u, float v)>;

const std::unordered_map<std::string, Pattern>& patterns() {
    static const std::unordered_map<std::string, Pattern> p = {
        // Acrylic hard court: a fine even grain over faint wide patches.
        {"surfaceHard",
         [](float u, float v) {
             return 1 + 0.10f * fbm(u, v, 4, 2, 1) + 0.16f * (hash(static_cast<int>(u * kN), static_cast<int>(v * kN), 2) - 0.5f);
         }},
        // Clay and sand: coarse grit and brushed streaks across the court.
        {"surfaceClay",
         [](float u, float v) {
             const float streak = fbm(u, v, 16, 2, 3, 4);
             return 1 + 0.22f * streak + 0.14f * fbm(u, v, 16, 3, 4) +
                    0.10f * (hash(static_cast<int>(u * kN), static_cast<int>(v * kN), 5) - 0.5f);
         }},
        {"surfaceSand",
         [](float u, float v) {
             return 1 + 0.18f * fbm(u, v, 4, 4, 6) + 0.14f * (hash(static_cast<int>(u * kN), static_cast<int>(v * kN), 7) - 0.5f);
         }},
        // Grass: mown bands (two per tile) with blades in them.
        {"surfaceGrass",
         [](float u, float v) {
             const float band = std::sin(v * 2 * 3.14159265f * 2) > 0 ? 1.07f : 0.93f;
             return band + 0.10f * fbm(u, v, 8, 3, 8) + 0.10f * (hash(static_cast<int>(u * kN), static_cast<int>(v * kN * 0.5f), 9) - 0.5f);
         }},
        // Ice: soft clouds and bright skate scratches.
        {"surfaceIce",
         [](float u, float v) {
             float s = 1 + 0.18f * fbm(u, v, 2, 3, 10) + 0.05f * (hash(static_cast<int>(u * kN), static_cast<int>(v * kN), 13) - 0.5f);
             for (int k = 0; k < 6; ++k) {
                 const float a = hash(k, 0, 11) * 3.14159265f, c = hash(k, 1, 11), w = 0.004f + 0.004f * hash(k, 2, 11);
                 float d = std::abs(std::fmod(u * std::sin(a) + v * std::cos(a) - c + 2.0f, 1.0f) - 0.5f);
                 if (d < w) s += 0.12f * (1 - d / w);
             }
             return s;
         }},
        // Rows of seats: a light seat edge and a dark gap in every row of four per tile.
        {"surfaceSeats",
         [](float u, float v) {
             const float row = std::fmod(v * 4, 1.0f);
             const float seat = std::fmod(u * 8, 1.0f);
             float s = row < 0.2f ? 1.18f : row > 0.85f ? 0.72f : 1.0f;
             if (seat < 0.06f) s *= 0.85f;
             return s + 0.06f * fbm(u, v, 8, 2, 12);
         }},
    };
    return p;
}

}  // namespace

const std::vector<std::string>& SurfacePatterns::names() {
    static const std::vector<std::string> n = {"surfaceHard", "surfaceClay", "surfaceGrass", "surfaceIce", "surfaceSand", "surfaceSeats"};
    return n;
}

bool SurfacePatterns::has(const std::string& name) { return patterns().count(name) != 0; }

SpriteImage SurfacePatterns::make(const std::string& name) {
    SpriteImage img;
    const auto it = patterns().find(name);
    if (it == patterns().end()) return img;
    img.width = img.height = kN;
    img.rgba.resize(static_cast<std::size_t>(kN) * kN * 4);
    for (int y = 0; y < kN; ++y)
        for (int x = 0; x < kN; ++x) {
            const float b = it->second((static_cast<float>(x) + 0.5f) / kN, (static_cast<float>(y) + 0.5f) / kN);
            const auto g = static_cast<std::uint8_t>(std::clamp(b * 128.0f, 0.0f, 255.0f));
            std::uint8_t* px = &img.rgba[(static_cast<std::size_t>(y) * kN + x) * 4];
            px[0] = px[1] = px[2] = g;
            px[3] = 255;
        }
    return img;
}

}  // namespace engine
