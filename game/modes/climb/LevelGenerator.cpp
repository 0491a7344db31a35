/*
 * Stacks the tower when the climb starts: takes the number of rackets from the climb manager,
 * makes a base and that many copies, then works upward, placing, turning and dressing each copy
 * through Platform::SetDiamond. The height reached by the last racket also sets the finish line
 * and the pole's length, so both follow the spacing and the count.
 */
#include "game/modes/climb/LevelGenerator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/modes/climb/EGGGameManager.h"
#include "game/modes/climb/Platform.h"

LOBSHOT_REGISTER(LevelGenerator, "LevelGenerator")
    .field("platform", &LevelGenerator::platform)
    .field("parent", &LevelGenerator::parent)
    .field("pole", &LevelGenerator::pole)
    .field("finishLine", &LevelGenerator::finishLine)
    .field("yOffset", &LevelGenerator::yOffset)
    .field("startHeight", &LevelGenerator::startHeight)
    .field("startRotation", &LevelGenerator::startRotation)
    .field("rotationMin", &LevelGenerator::rotationMin)
    .field("rotationMax", &LevelGenerator::rotationMax)
    .field("diamondChance", &LevelGenerator::diamondChance)
    .check([](const LevelGenerator& g) -> std::string {
        if (!g.platform) return "a tower needs a platform template (platform)";
        if (!g.parent) return "a tower needs its parent transform (parent)";
        if (!g.finishLine) return "a tower needs a finish line (finishLine)";
        if (!g.pole) return "a tower needs its pole (pole)";
        if (g.rotationMin >= g.rotationMax)
            return "rotationMin (" + std::to_string(g.rotationMin) + ") must be below rotationMax (" + std::to_string(g.rotationMax) + ")";
        if (g.diamondChance < 1) return "diamondChance must be at least 1 (one platform in this many gets a ball)";
        return {};
    });

namespace {

Platform* place(engine::GameObject& racket, float height, float angle) {
    racket.transform().setLocalPosition(engine::Vec3(0, height, 0));
    racket.transform().setLocalEulerAngles(engine::Vec3(0, angle, 0));
    return racket.getComponent<Platform>();
}

}  // namespace

void LevelGenerator::start() {
    // totalHeight is read just once, so it must be set before this runs. Without a manager, size
    // keeps the value it already has.
    if (auto& climb = EGGGameManager::inst()) size = climb->totalHeight;
    Build();
}

void LevelGenerator::Build() {
    // One racket from its template, the rest copied from it while it is untouched: copying is
    // much quicker than building each from the file.
    engine::GameObject& first = engine().instantiate(platform, parent.get());
    std::vector<engine::GameObject*> rackets;
    rackets.reserve(static_cast<std::size_t>(std::max(size, 0)));
    // The copies are made before the base's pad and ball are hidden below. SetDiamond never
    // switches a ball holder on, so copies of a stripped base would carry invisible balls.
    for (int i = 0; i < size; ++i) rackets.push_back(&engine().clone(first, parent.get()));
    if (Platform* base = place(first, 0, 180)) {
        if (base->bouncePad) base->bouncePad->setActive(false);
        if (base->diamondHolder) base->diamondHolder->setActive(false);
    }
    float h = startHeight;
    float angle = static_cast<float>(startRotation);
    bool ballBelow = false;
    for (int i = 0; i < size; ++i) {
        h += yOffset;
        Platform* p = place(*rackets[static_cast<std::size_t>(i)], h, angle);
        // No ball goes on the first step or right above another ball. With diamondChance 2, half
        // of the remaining rackets get one, about a third of a tall tower.
        const bool ball = i > 0 && !ballBelow && engine::Random::Range(0, diamondChance) == 0;
        // The first step and the top three get no pad: with size 20, only steps 1 to 16 may have
        // one.
        if (p) p->SetDiamond(ball, i > 0 && i < size - 3);
        ballBelow = ball;
        // The first turn comes from the upper half of the range, from 60 rather than 30 with the
        // defaults.
        const int low = i == 0 ? (rotationMin + rotationMax) / 2 : rotationMin;
        const int step = engine::Random::Range(low, rotationMax);
        angle += engine::Random::Range(0, 2) == 0 ? static_cast<float>(step) : -static_cast<float>(step);
    }
    finishLine->setParent(parent.get(), false);
    const engine::Vec3 at = pole->localPosition();
    // h is now the last racket's height: 20 steps of 1.2 from 0 give 24.
    finishLine->setLocalPosition(engine::Vec3(at.x, h, at.z));
    engine::Vec3 stretch = pole->localScale();
    stretch.y = h;
    pole->setLocalScale(stretch);
}
