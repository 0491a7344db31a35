/*
 * Makes the label component and its alignment names known to content, on top of the fields it
 * shares with every graphic.
 */
#include "engine/ui/Text.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

namespace {
[[maybe_unused]] const bool kEnums = [] {
    // The numbers run row by row in the enum's declaration order, three to a row: MiddleRight is
    // row 1, column 2, so 1 * 3 + 2 = 5. Reordering the enum without this table would make content
    // load the wrong alignment.
    registerEnum<Text::Alignment>({{"UpperLeft", 0},
                                   {"UpperCenter", 1},
                                   {"UpperRight", 2},
                                   {"MiddleLeft", 3},
                                   {"MiddleCenter", 4},
                                   {"MiddleRight", 5},
                                   {"LowerLeft", 6},
                                   {"LowerCenter", 7},
                                   {"LowerRight", 8}});
    return true;
}();
}  // namespace

LOBSHOT_REGISTER(Text, "Text")
    .base<Graphic>()
    .field("text", &Text::text)
    .field("fontSize", &Text::fontSize)
    .field("alignment", &Text::alignment)
    .field("bold", &Text::bold)
    .field("outline", &Text::outline)
    .field("outlineColor", &Text::outlineColor)
    .field("outlineDistance", &Text::outlineDistance);

}  // namespace engine
