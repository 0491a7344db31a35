#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace window {

class FontAtlas;

// Lines of text placed in a box: word wrap, alignment, kerning and <color=...> tags
// (other tags such as <b> or <size> are dropped).
class TextLayout {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };
    struct Options {
        float fontPx = 14;
        engine::Vec2 box{0};  // 0 by 0: no box, aligned around the origin, no wrapping
        HAlign h = HAlign::Left;
        VAlign v = VAlign::Top;
        bool wrap = true;
        engine::Color color = engine::Color::white();
    };
    struct Quad {
        engine::Vec2 min, max;  // box-local, y up, origin at the box's lower-left
        engine::Vec2 uvMin, uvMax;
        engine::Color color;
    };
    struct Result {
        std::vector<Quad> quads;
        engine::Vec2 size{0};  // of the laid-out text
    };

    static Result layout(FontAtlas& font, const std::string& utf8, const Options& options);
};

}  // namespace window
