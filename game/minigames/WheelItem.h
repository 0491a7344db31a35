#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/ButtonClickEvent.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Prizmora {

// One sector of the fortune wheel: its picture, its caption and what happens when it is chosen.
struct WheelItem {
    std::string id;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    engine::ButtonClickEvent OnChoosen;

    const std::string& Id() const { return id; }
    engine::Image* Image() const { return image.get(); }
    engine::Text* Text() const { return text.get(); }
};

}  // namespace Prizmora
