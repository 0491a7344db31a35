#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// The title and emblem over the splash picture: they come in with the picture's fade (through
// this object's canvas group) and settle from slightly small to full size.
class SplashTitle : public engine::Component {
public:
    engine::Ref<engine::Image> picture;
    float startScale = 0.9f;

    void lateUpdate() override;
};
