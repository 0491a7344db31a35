/*
 * Registers the fields of a wheel sector by name, once during static initialisation, so that
 * content can fill them in.
 */
#include "game/minigames/WheelItem.h"

#include "engine/content/FieldCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Prizmora {

static const bool kWheelItemRegistered = [] {
    engine::registerStruct<WheelItem>()
        .field("id", &WheelItem::id)
        .field("image", &WheelItem::image)
        .field("text", &WheelItem::text)
        .field("OnChoosen", &WheelItem::OnChoosen);
    return true;
}();

}  // namespace Prizmora
