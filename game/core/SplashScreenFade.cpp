/*
 * The scene load hangs on the fade's completion callback, so nothing here polls or times it;
 * splashImage must be set before start().
 */
#include "game/core/SplashScreenFade.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

LOBSHOT_REGISTER(SplashScreenFade, "SplashScreenFade").field("splashImage", &SplashScreenFade::splashImage);

void SplashScreenFade::start() {
    engine::Tween::fade(*splashImage, 1.0f, kFadeSeconds).onComplete([] { engine::Engine::current().scenes().loadScene("Game"); });
}
