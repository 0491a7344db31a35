#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// Fades the splash picture in, then hands over to the game scene.
class SplashScreenFade : public engine::Component {
public:
    engine::Ref<engine::Image> splashImage;

    static constexpr float kFadeSeconds = 0.5f;

    void start() override;
};
