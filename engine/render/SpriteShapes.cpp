/*
 * Draws the built-in pictures from formulas. One table pairs each name with a signed distance
 * function, a brightness function, a slicing border and an edge width. resolve turns a free sprite
 * name into a key of that table; make looks a key up and, at each pixel's centre, turns distance
 * into alpha and brightness into grey. The table and the sorted name list are built once, on first
 * use, and only read afterwards. Shapes combine by distance: min joins two, max with a negated one
 * cuts a hole, and abs of a circle less a width leaves a ring.
 */
#include "engine/render/SpriteShapes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265359f;
constexpr float kHalf = SpriteShapes::kSize * 0.5f;

// Signed distances in pixels from the sprite's centre (y up); negative inside.
float box(Vec2 p, Vec2 half, float radius) {
    // abs folds the four quadrants into one. The corner is pulled in by radius here and pushed out
    // again below, which rounds it without changing the outer size; radius must not exceed either
    // half extent.
    const Vec2 q = glm::abs(p) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float circle(Vec2 p, float r) { return glm::length(p) - r; }
float segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a, ba = b - a;
    // Clamping the projection to 0..1 makes the stroke end in round caps of radius r. a and b must
    // differ, as their squared distance is the divisor.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// A convex or star polygon by its corners, even-odd filled.
float polygon(Vec2 p, const std::vector<Vec2>& v) {
    // d holds squared distances until the root at the end. The corner list must not be empty, and
    // j starts at the last corner so that the outline closes.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // An edge counts as crossed only when p's height lies in its half-open span, so a corner
        // shared by two edges is not counted twice. Each crossing flips the sign, which leaves it
        // negative inside, whichever way round the corners run.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
std::vector<Vec2> star(int points, float outer, float inner, float turn = 0) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the outer and inner radius, starting straight up; five points
        // give ten corners 36 degrees apart.
        const float a = kPi / 2 + turn + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return v;
}

float speakerBody(Vec2 p) { return polygon(p - Vec2(-16, 0), {{-30, -16}, {-30, 16}, {-8, 16}, {16, 40}, {16, -40}, {-8, -16}}); }
float phone(Vec2 p) { return box(p, {26, 46}, 8); }
float phoneScreen(Vec2 p, float) { return box(p - Vec2(0, 4), {17, 32}, 3) < 0 ? 0.45f : 1.0f; }
constexpr float kFeature = 0.12f;
bool eyes(Vec2 p) { return circle(p - Vec2(-22, 14), 9) < 0 || circle(p - Vec2(22, 14), 9) < 0; }

struct Shape {
    std::function<float(Vec2)> distance;
    std::function<float(Vec2, float)> shade = [](Vec2, float) { return 1.0f; };  // brightness inside
    int border = 0;
    // The fade is centred on distance 0. The dot, with radius 32 and soft 60, is opaque out to
    // radius 2 and gone at 62, just inside the picture.
    float soft = 1;  // edge width in pixels
};

// make holds a reference into this table, so it must stay static. A border keeps rounded corners
// out of the stretched part: the curve of "rounded" ends 31 pixels in and its border is 40, while
// the pill's 63 leaves just 2 pixels in the middle to stretch.
const std::unordered_map<std::string, Shape>& shapes() {
    static const std::unordered_map<std::string, Shape> s = {
        {"white", {[](Vec2 p) { return box(p, Vec2(kHalf), 0); }}},
        {"rounded", {[](Vec2 p) { return box(p, Vec2(kHalf - 1), 30); }, [](Vec2, float) { return 1.0f; }, 40}},
        {"panel",
         {[](Vec2 p) { return box(p, Vec2(kHalf - 1), 30); }, [](Vec2 p, float d) { return d > -5 ? 0.82f : 0.94f + 0.06f * p.y / kHalf; },
          40}},
        {"pill", {[](Vec2 p) { return box(p, Vec2(kHalf - 1), kHalf - 1); }, [](Vec2, float) { return 1.0f; }, 63}},
        {"circle", {[](Vec2 p) { return circle(p, kHalf - 2); }}},
        {"ring", {[](Vec2 p) { return std::abs(circle(p, kHalf - 12)) - 10; }}},
        {"dot", {[](Vec2 p) { return circle(p, 32); }, [](Vec2, float) { return 1.0f; }, 0, 60}},
        {"shadow", {[](Vec2 p) { return circle(p, kHalf - 24); }, [](Vec2, float) { return 1.0f; }, 0, 44}},
        {"square", {[](Vec2 p) { return box(p, Vec2(kHalf - 2), 0); }}},
        {"confetti", {[](Vec2 p) { return box(p, Vec2(kHalf - 4, kHalf * 0.45f), 4); }}},
        // Four frames of a strip turning over (2 x 2 tiles, bottom row first), for a sheet animation.
        {"confettisheet", {[](Vec2 p) {
             const float widths[4] = {1.0f, 0.62f, 0.22f, 0.62f};
             const int col = p.x < 0 ? 0 : 1, row = p.y < 0 ? 0 : 1;
             const Vec2 centre(col == 0 ? -kHalf / 2 : kHalf / 2, row == 0 ? -kHalf / 2 : kHalf / 2);
             // The half width is 29 times the frame's entry, so the widest strip stops 3 pixels
             // short of its tile and frames do not run into each other. The entries go bottom
             // left, bottom right, top left, top right.
             return box(p - centre, Vec2((kHalf / 2 - 3) * widths[row * 2 + col], kHalf * 0.2f), 2);
         }}},
        {"star",
         {[](Vec2 p) { return polygon(p - Vec2(0, -4), star(5, kHalf - 4, kHalf * 0.42f)) - 1; },
          [](Vec2 p, float d) { return std::clamp(0.8f - d * 0.02f + p.y * 0.002f, 0.7f, 1.0f); }}},
        {"sparkle", {[](Vec2 p) { return polygon(p, star(4, kHalf - 2, kHalf * 0.18f)); }}},
        {"heart", {[](Vec2 p) {
             // From here y points down: the lobes, at 0, sit 18 above the centre and the tip, at
             // 66, lands 48 below it.
             p.y = -p.y + 18;  // two lobes above a point
             const float lobes = std::min(circle(p - Vec2(-26, 0), 32), circle(p - Vec2(26, 0), 32));
             const float tip = polygon(p, {{-56, 14}, {56, 14}, {0, 66}});
             return std::min(lobes, tip);
         }}},
        {"diamond",
         {[](Vec2 p) {
              return polygon(p, {{0, 62}, {44, 18}, {0, -62}, {-44, 18}});
          },
          [](Vec2 p, float) { return p.x < 0 ? 1.0f : 0.8f; }}},
        {"coin",
         {[](Vec2 p) { return circle(p, kHalf - 3); },
          [](Vec2 p, float d) {
              const float rim = d > -10 ? 0.78f : 1.0f;
              const float face = std::abs(circle(p, 30)) < 4 ? 0.78f : rim;
              return face * (0.9f + 0.1f * p.y / kHalf);
          }}},
        // Faces for the crowd's emojis: a round face with dark features.
        {"smile",
         {[](Vec2 p) { return circle(p, kHalf - 3); },
          [](Vec2 p, float) { return eyes(p) || (std::abs(circle(p - Vec2(0, 6), 30)) < 5 && p.y < -6) ? kFeature : 1.0f; }}},
        {"grin",
         {[](Vec2 p) { return circle(p, kHalf - 3); },
          [](Vec2 p, float) { return eyes(p) || (circle(p - Vec2(0, -8), 30) < 0 && p.y < -8) ? kFeature : 1.0f; }}},
        {"sad",
         {[](Vec2 p) { return circle(p, kHalf - 3); },
          [](Vec2 p, float) { return eyes(p) || (std::abs(circle(p - Vec2(0, -52), 28)) < 5 && p.y > -34) ? kFeature : 1.0f; }}},
        {"angry",
         {[](Vec2 p) { return circle(p, kHalf - 3); },
          [](Vec2 p, float) {
              const bool brows = segment(p, {-38, 40}, {-10, 28}, 5) < 0 || segment(p, {38, 40}, {10, 28}, 5) < 0;
              return eyes(p) || brows || box(p - Vec2(0, -30), Vec2(24, 5), 3) < 0 ? kFeature : 1.0f;
          }}},
        {"triangle", {[](Vec2 p) {
             // Subtracting 4 grows the outline by 4 pixels and rounds its corners, so the tip at
             // 54 reaches 58.
             return polygon(p, {{-40, -52}, {-40, 52}, {54, 0}}) - 4;
         }}},
        {"arrow", {[](Vec2 p) {
             return std::min(box(p - Vec2(-14, 0), Vec2(36, 14), 4), polygon(p, {{10, -44}, {10, 44}, {58, 0}}));
         }}},
        {"check", {[](Vec2 p) {
             return std::min(segment(p, {-42, 2}, {-12, -30}, 12), segment(p, {-12, -30}, {44, 34}, 12));
         }}},
        {"cross", {[](Vec2 p) {
             return std::min(segment(p, {-40, -40}, {40, 40}, 12), segment(p, {-40, 40}, {40, -40}, 12));
         }}},
        {"plus", {[](Vec2 p) {
             return std::min(box(p, {44, 12}, 4), box(p, {12, 44}, 4));
         }}},
        {"gear", {[](Vec2 p) {
             const float a = std::atan2(p.y, p.x);
             // Eight teeth, as the cosine repeats eight times a turn. Tripling it before the clamp
             // flattens tops and gaps, so the radius stays at 56 or 36 with short slopes between.
             const float teeth = 46 + 10 * std::clamp(std::cos(a * 8) * 3, -1.0f, 1.0f);
             return std::max(glm::length(p) - teeth, -circle(p, 18));
         }}},
        {"key", {[](Vec2 p) {
             const float bow = std::max(circle(p - Vec2(-30, 0), 26), -circle(p - Vec2(-30, 0), 11));
             // Starts at x -12, to the right of the hole's edge at -19, because joining it by min
             // would otherwise fill the hole in.
             const float shaft = box(p - Vec2(22, 0), {34, 8}, 2);
             const float bit = std::min(box(p - Vec2(44, -14), {6, 12}, 1), box(p - Vec2(28, -12), {5, 9}, 1));
             return std::min({bow, shaft, bit});
         }}},
        {"lock",
         {[](Vec2 p) {
              const float body = box(p - Vec2(0, -16), {42, 34}, 8);
              const float shackle = std::max(std::abs(circle(p - Vec2(0, 18), 26)) - 8, -(p.y - 18));
              // The half ring stops at y 18, level with the body's top. The legs run from 4 to 24
              // at the ring's own width, 18 to 34 from the middle, and so tie the two together.
              const float legs = std::min(box(p - Vec2(-26, 14), {8, 10}, 0), box(p - Vec2(26, 14), {8, 10}, 0));
              return std::min({body, shackle, legs});
          },
          [](Vec2 p, float) { return glm::length(p - Vec2(0, -14)) < 8 ? 0.5f : 1.0f; }}},
        {"gift",
         {[](Vec2 p) {
              return std::min({box(p - Vec2(0, -14), {46, 36}, 4), box(p - Vec2(0, 28), {52, 10}, 3), circle(p - Vec2(-14, 46), 12),
                               circle(p - Vec2(14, 46), 12)});
          },
          [](Vec2 p, float) { return std::abs(p.x) < 8 ? 0.7f : 1.0f; }}},
        {"video",
         {[](Vec2 p) {
              return box(p, {58, 42}, 12);
          },
          [](Vec2 p, float) {
              return polygon(p, {{-16, -22}, {-16, 22}, {24, 0}}) < 0 ? 0.45f : 1.0f;
          }}},
        {"hand", {[](Vec2 p) {
             const float palm = box(p - Vec2(0, -26), {30, 30}, 14);
             const float finger = segment(p, {-6, -6}, {-6, 50}, 11);
             const float thumb = segment(p, {-28, -16}, {-44, 6}, 10);
             return std::min({palm, finger, thumb});
         }}},
        {"speaker", {[](Vec2 p) { return std::min(speakerBody(p), std::max(std::abs(circle(p - Vec2(6, 0), 40)) - 5, -(p.x - 26))); }}},
        // Off: the same speaker, its sound struck out.
        {"speakeroff", {[](Vec2 p) {
             return std::min({speakerBody(p), segment(p, {22, -20}, {58, 20}, 7), segment(p, {22, 20}, {58, -20}, 7)});
         }}},
        {"vibrate",
         {[](Vec2 p) {
              const float shakes = std::min({segment(p, {-44, -24}, {-44, 24}, 5), segment(p, {-56, -14}, {-56, 14}, 5),
                                             segment(p, {44, -24}, {44, 24}, 5), segment(p, {56, -14}, {56, 14}, 5)});
              return std::min(phone(p), shakes);
          },
          phoneScreen}},
        // Off: the phone alone, crossed by a bar.
        {"vibrateoff",
         {[](Vec2 p) {
              return std::min(phone(p), segment(p, {-46, -50}, {46, 50}, 7));
          },
          phoneScreen}},
        // The title emblem: a court seen from its baseline, and a ball's seams.
        {"courtemblem", {[](Vec2 p) {
             const Vec2 bl(-52, -48), br(52, -48), tl(-30, 40), tr(30, 40);
             const float outline = std::min({segment(p, bl, br, 3), segment(p, br, tr, 3), segment(p, tr, tl, 3), segment(p, tl, bl, 3)});
             // The cross lines end on the slanted sides: y -4 is halfway up from -48 to 40, so
             // half the width there is (52 + 30) / 2 = 41.
             const float inner =
                 std::min({segment(p, {-41, -4}, {41, -4}, 3), segment(p, {0, -4}, {0, 40}, 2.5f), segment(p, {-36, 18}, {36, 18}, 2)});
             return std::min(outline, inner);
         }}},
        {"ballseam", {[](Vec2 p) {
             const float seams = std::min(std::abs(circle(p - Vec2(-84, 0), 62)) - 4, std::abs(circle(p - Vec2(84, 0), 62)) - 4);
             // max clips the two arcs to a disc of radius 58; without it they would run on to the
             // picture's edge.
             return std::max(seams, circle(p, kHalf - 6));
         }}},
        // Brighter overhead, for backdrops.
        {"skygradient", {[](Vec2 p) { return box(p, Vec2(kHalf), 0); }, [](Vec2 p, float) { return 0.78f + 0.22f * p.y / kHalf; }}},
        // A soft round cloud, for puffs of dust and spray.
        {"puff", {[](Vec2 p) { return circle(p, kHalf - 30); }, [](Vec2, float) { return 1.0f; }, 0, 50}},
    };
    return s;
}

}  // namespace

const std::vector<std::string>& SpriteShapes::names() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v;
        // The map's order is unspecified; sorting makes this list, and the tie-break in resolve,
        // the same on each run.
        for (auto& [k, _] : shapes()) v.push_back(k);
        std::sort(v.begin(), v.end());
        return v;
    }();
    return n;
}

std::string SpriteShapes::resolve(const std::string& spriteName) {
    std::string lower = spriteName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.empty()) return "white";
    if (shapes().contains(lower)) return lower;
    // Longest built-in name inside it, so "star_icon" is a star and "coin_gold" a coin.
    std::string best;
    // Only a strictly longer name replaces best, so equal lengths fall to the alphabet:
    // "star_coin" becomes "coin".
    for (const auto& n : names())
        if (n.size() > best.size() && lower.find(n) != std::string::npos) best = n;
    if (!best.empty()) return best;
    if (lower.find("button") != std::string::npos || lower.find("bg") != std::string::npos) return "rounded";
    if (lower.find("round") != std::string::npos) return "circle";
    return "rounded";
}

SpriteImage SpriteShapes::make(const std::string& builtInName) {
    auto it = shapes().find(builtInName);
    // The lookup is exact and case-sensitive, so a name that has not been through resolve may end
    // up as "rounded". That entry must exist, as at throws without it.
    const Shape& shape = it != shapes().end() ? it->second : shapes().at("rounded");
    SpriteImage img;
    img.width = img.height = kSize;
    img.border = shape.border;
    img.rgba.resize(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples pixel centres and turns y upwards: the top left pixel is at (-63.5, 63.5).
            const Vec2 p(static_cast<float>(x) + 0.5f - kHalf, kHalf - static_cast<float>(y) - 0.5f);
            const float d = shape.distance(p);
            const float alpha = std::clamp(0.5f - d / shape.soft, 0.0f, 1.0f);
            // Clear pixels skip shade and stay white, so filtering a scaled picture mixes no dark
            // tone into the edge.
            const float value = alpha > 0 ? std::clamp(shape.shade(p, d), 0.0f, 1.0f) : 1.0f;
            std::uint8_t* px = &img.rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
            px[0] = px[1] = px[2] = static_cast<std::uint8_t>(std::lround(value * 255));
            px[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    return img;
}

}  // namespace engine
