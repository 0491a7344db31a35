/*
 * Reads a FloatRange from content, taking a lone number as both bounds.
 */
#include "engine/render/FloatRange.h"

#include "engine/content/FieldCodec.h"

namespace engine {

void readContentValue(FloatRange& dst, const Json& j, LoadContext& ctx) {
    if (j.is_number()) {
        dst = FloatRange(j.get<float>());
        return;
    }
    // The read below needs exactly two numbers, so [1], [1, 2, 3] and ["1", 2] are all refused
    // here.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        ctx.fail("expected a number or [min, max], found " + jsonTypeName(j));
    dst = FloatRange(j[0].get<float>(), j[1].get<float>());
}

std::function<void(FloatRange&)> parseContentValue(const Json& j, LoadContext& ctx, const FloatRange*) {
    return parseWholeContentValue<FloatRange>(j, ctx);
}

}  // namespace engine
