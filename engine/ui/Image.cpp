/*
 * Makes the image component and its enums known to content by name, on top of the fields it shares
 * with every graphic.
 */
#include "engine/ui/Image.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

namespace {
[[maybe_unused]] const bool kEnums = [] {
    // The numbers must follow the declaration order in Image.h, where Filled is the third
    // enumerator and so 2.
    registerEnum<Image::Type>({{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
    registerEnum<Image::FillMethod>({{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    return true;
}();
}  // namespace

LOBSHOT_REGISTER(Image, "Image")
    .base<Graphic>()
    .field("sprite", &Image::sprite)
    .field("imageType", &Image::imageType)
    .field("fillMethod", &Image::fillMethod)
    .field("fillAmount", &Image::fillAmount)
    .field("fillOrigin", &Image::fillOrigin)
    .field("fillClockwise", &Image::fillClockwise)
    .field("preserveAspect", &Image::preserveAspect);

}  // namespace engine
