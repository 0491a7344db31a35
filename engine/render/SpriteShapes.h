#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture in memory: RGBA, 8 bits a channel, rows from the top.
struct SpriteImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    int border = 0;  // pixels kept unstretched at each edge when drawn sliced
};

// The built-in pictures the interface and the world use when content brings no image of that name:
// white shapes (tinted by whoever draws them) drawn from distance functions, anti-aliased.
class SpriteShapes {
public:
    static constexpr int kSize = 128;

    static const std::vector<std::string>& names();
    // The built-in shape a sprite name stands for: the exact name, else the first built-in name
    // found inside it ("coin_icon" -> "coin"), else "rounded".
    static std::string resolve(const std::string& spriteName);
    static SpriteImage make(const std::string& builtInName);
};

}  // namespace engine
