/*
 * Keeps a fixed set of smoke copies moving for as long as their routines run. Each enable throws
 * away the copies of the last one, hides the template, clones it and gives every clone its own
 * endless Puff, which picks new random values for each rise. The copies are reused from puff to
 * puff, so none are created in between.
 */
#include "game/minigames/Smoke.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/EffectRandom.h"

namespace Prizmora {

LOBSHOT_REGISTER(Smoke, "Prizmora.Smoke")
    .field("smokeParticlesCount", &Smoke::smokeParticlesCount)
    .field("smokePrototype", &Smoke::smokePrototype)
    .field("minHeight", &Smoke::minHeight)
    .field("maxHeight", &Smoke::maxHeight)
    .field("minSize", &Smoke::minSize)
    .field("maxSize", &Smoke::maxSize)
    .field("minSpeed", &Smoke::minSpeed)
    .field("maxSpeed", &Smoke::maxSpeed)
    .field("spawnShift", &Smoke::spawnShift)
    .field("colorOverRatio", &Smoke::colorOverRatio)
    .field("sizeOverRatio", &Smoke::sizeOverRatio)
    .check([](const Smoke& s) -> std::string {
        if (!s.smokePrototype || !s.smokePrototype->getComponent<engine::RectTransform>())
            return "smoke needs a smokePrototype with a RectTransform";
        if (s.colorOverRatio.empty()) return "smoke needs at least one colour in colorOverRatio";
        return {};
    });

// Needs at least one colour, which the check ensures. A single colour is returned early, as there
// is no pair to blend and size() - 2 would wrap around.
engine::Color Smoke::colorAt(float r) const {
    if (colorOverRatio.size() == 1) return colorOverRatio.front();
    const float at = engine::clamp01(r) * static_cast<float>(colorOverRatio.size() - 1);
    // With three colours, r = 0.75 gives at = 1.5 and blends the second and third halfway. At r =
    // 1 the cap keeps i at 1, so i + 1 stays inside the list and the result is the last colour.
    const auto i = std::min(static_cast<std::size_t>(at), colorOverRatio.size() - 2);
    return engine::Color::lerp(colorOverRatio[i], colorOverRatio[i + 1], at - static_cast<float>(i));
}

void Smoke::onEnable() {
    for (auto& old : createdSmokeParticles)
        if (old) engine().destroy(*old);
    createdSmokeParticles.clear();
    if (!smokePrototype) return;
    smokePrototype->setActive(false);
    for (int i = 0; i < smokeParticlesCount; ++i) {
        auto& copy = engine().clone(*smokePrototype, smokePrototype->transform().parent());
        copy.setActive(true);
        createdSmokeParticles.emplace_back(&copy);
        startRoutine(Puff(&copy));
    }
}

engine::Routine Smoke::Puff(engine::Ref<engine::GameObject> copy) {
    auto* rect = copy->getComponent<engine::RectTransform>();
    auto* image = copy->getComponent<engine::Image>();
    const engine::Vec2 initial = rect->anchoredPosition;
    for (;;) {
        // rect and image are plain pointers into the copy, so after each wait the reference is
        // tested before they are touched.
        if (!copy) co_return;
        const engine::Vec2 first = 2.0f * initial + EffectRandom::insideUnitCircle() * EffectRandom::Range(0.0f, spawnShift);
        copy->transform().setAsFirstSibling();
        const float size = EffectRandom::Range(minSize, maxSize);
        const engine::Vec2 target = initial + engine::Vec2(0, EffectRandom::Range(minHeight, maxHeight));
        // Speed is in puffs per second: 0.6 to 1.2 makes a rise last about 1.7 to 0.8 seconds.
        const float speed = EffectRandom::Range(minSpeed, maxSpeed);
        float r = 0;
        while (r < 1) {
            if (!copy) co_return;
            r += engine::Time::deltaTime() * speed;
            rect->setSizeDelta(engine::Vec2(sizeOverRatio.evaluate(r) * size));
            rect->setAnchoredPosition(glm::mix(first, target, engine::clamp01(r)));
            if (image) image->color = colorAt(r);
            co_await engine::NextFrame{};
        }
    }
}

}  // namespace Prizmora
