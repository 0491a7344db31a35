/*
 * Registers WorldText's fields and the names of its alignment values.
 */
#include "engine/render/WorldText.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

namespace {
// The lambda runs during static initialisation for its side effect; the bool only gives it
// somewhere to run. The numbers must match the enum's order.
[[maybe_unused]] const bool alignmentsNamed = [] {
    registerEnum<WorldText::Alignment>({{"Left", 0}, {"Center", 1}, {"Right", 2}});
    return true;
}();
}  // namespace

LOBSHOT_REGISTER(WorldText, "WorldText")
    .field("text", &WorldText::text)
    .field("color", &WorldText::color)
    .field("size", &WorldText::size)
    .field("alignment", &WorldText::alignment)
    .field("billboard", &WorldText::billboard)
    .field("outlineColor", &WorldText::outlineColor)
    .field("sortingOrder", &WorldText::sortingOrder);

}  // namespace engine
