/*
 * Each late update copies the picture's alpha to the canvas group, if there is one, and derives
 * the scale from it.
 */
#include "game/presentation/SplashTitle.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

LOBSHOT_REGISTER(SplashTitle, "SplashTitle").field("picture", &SplashTitle::picture).field("startScale", &SplashTitle::startScale);

void SplashTitle::lateUpdate() {
    if (!picture) return;
    const float a = picture->color.a;
    if (auto* group = getComponent<engine::CanvasGroup>()) group->alpha = a;
    // With startScale 0.9, alpha 0.5 gives 0.95 and alpha 1 gives 1.
    const float s = startScale + (1 - startScale) * a;
    transform().setLocalScale({s, s, 1});
}
