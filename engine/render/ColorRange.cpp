#include "engine/render/ColorRange.h"

#include "engine/content/FieldCodec.h"

namespace engine {

void readContentValue(ColorRange& dst, const Json& j, LoadContext& ctx) {
    // Two colours, each a text or a list; a plain list of numbers is one colour.
    if (!(j.is_array() && j.size() == 2 && !j[0].is_number())) {
        dst = ColorRange(parseColor(j, ctx));
        return;
    }
    Color ends[2];
    for (int i = 0; i < 2; ++i) {
        LoadContext::Scope s(ctx, i);
        ends[i] = parseColor(j[i], ctx);
    }
    dst = ColorRange(ends[0], ends[1]);
}

std::function<void(ColorRange&)> parseContentValue(const Json& j, LoadContext& ctx, const ColorRange*) {
    return parseWholeContentValue<ColorRange>(j, ctx);
}

}  // namespace engine
