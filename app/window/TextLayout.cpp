/*
 * Turns a UTF-8 string with colour tags into positioned, textured glyph quads. The text is first
 * parsed into code points that each carry their own colour, then broken into lines that are index
 * ranges over those characters, and last placed line by line with y running up. Breaking and
 * placing measure with the same advance function, so a line's stored width agrees with where its
 * glyphs land.
 */
#include "app/window/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/window/FontAtlas.h"

namespace window {

namespace {

struct Char {
    std::uint32_t cp;
    engine::Color color;
};

// Reads one character at i, which must be inside s, and moves i past it. The lead byte tells how
// many continuation bytes follow, and each adds six bits: C3 A9 starts as 3 and becomes 3 * 64 +
// 0x29 = 0xE9. A broken sequence yields U+FFFD and leaves the byte that broke it for the next
// call. At least one byte is consumed each time, which is what lets the loop in parse end.
std::uint32_t decode(const std::string& s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    std::uint32_t cp = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : extra == 1 ? c & 0x1Fu : c;
    if (c >= 0x80 && c < 0xC0) return 0xFFFD;  // a stray continuation byte
    while (extra-- > 0) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    return cp;
}

std::optional<engine::Color> namedOrHex(const std::string& v) {
    static const std::pair<const char*, engine::Color> named[] = {
        {"white", {1, 1, 1}},      {"black", {0, 0, 0}},         {"red", {1, 0, 0}},
        {"green", {0, 0.5f, 0}},   {"blue", {0, 0, 1}},          {"yellow", {1, 0.92f, 0.016f}},
        {"orange", {1, 0.65f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}}};
    for (auto& [n, c] : named)
        if (v == n) return c;
    // Past the names only #RRGGBB and #RRGGBBAA remain, 7 or 9 characters; the short form keeps
    // the alpha of 1 set below.
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    float ch[4] = {0, 0, 0, 1};
    for (std::size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        const std::string byte = v.substr(1 + k * 2, 2);
        // Checked before std::stoi, which throws when it finds no digits and would accept a sign
        // or a leading space.
        if (byte.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
        ch[k] = static_cast<float>(std::stoi(byte, nullptr, 16)) / 255.0f;
    }
    return engine::Color(ch[0], ch[1], ch[2], ch[3]);
}

// Characters with their colours; recognised tags are consumed, anything else stays as text.
std::vector<Char> parse(const std::string& s, engine::Color base) {
    std::vector<Char> out;
    // A stack of open colours with the base at the bottom. A surplus closing tag does not pop the
    // base, so back() stays valid.
    std::vector<engine::Color> colors{base};
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            const std::size_t close = s.find('>', i);
            if (close != std::string::npos) {
                const std::string tag = s.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.rfind("color=", 0) == 0) {
                    std::string v = tag.substr(6);
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
                    auto c = namedOrHex(v);
                    if (c) {
                        // A tag's alpha scales the element's own, so faded text stays faded: 0.5
                        // in the tag over a base of 0.5 gives 0.25. An enclosing tag's alpha plays
                        // no part.
                        c->a *= base.a;
                        colors.push_back(*c);
                    } else {
                        known = false;
                    }
                } else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (!(tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag.rfind("size=", 0) == 0 || tag == "/size")) {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Also reached by a '<' that opens no recognised tag: only that character is output, and
        // what follows it is read again as ordinary text.
        out.push_back({decode(s, i), colors.back()});
    }
    return out;
}

struct Line {
    std::size_t begin, end;  // into the characters, end excluded
    float width;
};

}  // namespace

TextLayout::Result TextLayout::layout(FontAtlas& font, const std::string& utf8, const Options& o) {
    Result r;
    if (utf8.empty() || o.fontPx <= 0) return r;
    const std::vector<Char> chars = parse(utf8, o.color);
    const float s = o.fontPx / FontAtlas::kBasePx;
    auto advance = [&](std::size_t k) {
        float a = font.glyph(chars[k].cp).advance * s;
        if (k + 1 < chars.size()) a += font.kerning(chars[k].cp, chars[k + 1].cp) * s;
        return a;
    };
    const bool wrap = o.wrap && o.box.x > 0;

    // Lines: hard breaks, then word wrap at spaces (a word longer than the box is cut anywhere).
    std::vector<Line> lines;
    std::size_t start = 0;
    float width = 0, widthAtSpace = 0;
    std::size_t lastSpace = std::string::npos;
    // Runs one step past the last character, so the end of the text closes the final line just as
    // a line break does. A text ending in a break therefore gets an empty last line, which counts
    // towards the height.
    for (std::size_t k = 0; k <= chars.size(); ++k) {
        if (k == chars.size() || chars[k].cp == '\n') {
            lines.push_back({start, k, width});
            start = k + 1, width = 0, lastSpace = std::string::npos;
            continue;
        }
        const float a = advance(k);
        if (chars[k].cp == ' ') lastSpace = k, widthAtSpace = width;
        // A space does not force a break, so it may hang over the edge. The test k > start leaves
        // at least one character on a line, even in a box narrower than that character.
        if (wrap && width + a > o.box.x + 0.01f && k > start && chars[k].cp != ' ') {
            if (lastSpace != std::string::npos && lastSpace > start) {
                // With advances of 10 and a box of 65, the last letter of "one two" would reach
                // 70: the line closes as characters 0 to 2 with width 30, the space is dropped,
                // and the new line starts at 't' with "tw" measured again as 20.
                lines.push_back({start, lastSpace, widthAtSpace});
                start = lastSpace + 1;
                width = 0;
                for (std::size_t m = start; m < k; ++m) width += advance(m);
            } else {
                lines.push_back({start, k, width});
                start = k, width = 0;
            }
            lastSpace = std::string::npos;
        }
        width += a;
    }

    const float lineH = font.lineHeight() * s;
    const float total = lineH * static_cast<float>(lines.size());
    float top;  // y of the first line's top
    if (o.box.y > 0) {
        // In a box 100 high, 40 of text starts at 100, 70 or 40 for top, middle and bottom.
        top = o.v == VAlign::Top ? o.box.y : o.v == VAlign::Middle ? (o.box.y + total) * 0.5f : total;
    } else {
        // Without a box height the text hangs below the origin, straddles it or stands on it.
        top = o.v == VAlign::Top ? 0 : o.v == VAlign::Middle ? total * 0.5f : total;
    }
    float maxWidth = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        maxWidth = std::max(maxWidth, line.width);
        const float boxW = o.box.x > 0 ? o.box.x : 0;
        float x = o.h == HAlign::Left ? 0 : o.h == HAlign::Center ? (boxW - line.width) * 0.5f : boxW - line.width;
        const float baseline = top - lineH * static_cast<float>(li) - font.ascent() * s;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const auto& g = font.glyph(chars[k].cp);
            // A glyph that isn't visible adds no quad but still moves the pen.
            if (g.visible)
                r.quads.push_back(
                    {{x + g.x0 * s, baseline + g.y0 * s}, {x + g.x1 * s, baseline + g.y1 * s}, {g.u0, g.v1}, {g.u1, g.v0}, chars[k].color});
            x += advance(k);
        }
    }
    r.size = {maxWidth, total};
    return r;
}

}  // namespace window
