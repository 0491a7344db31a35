#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// Shows one of a few pictures at random each time its element is shown.
class ChooseRandomSprite : public engine::Component {
public:
    std::vector<std::string> Sprites;
    engine::Ref<engine::Image> image;

    void onEnable() override;
};
