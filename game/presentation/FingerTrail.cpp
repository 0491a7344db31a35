/*
 * Shows one more sprite for each frame the button is held and passes positions down the list, the
 * first sprite taking the pointer's. `index` counts the held frames, and a release resets it and
 * hides the sprites.
 */
#include "game/presentation/FingerTrail.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

LOBSHOT_REGISTER(FingerTrail, "FingerTrail").field("sprites", &FingerTrail::sprites).field("index", &FingerTrail::index);

void FingerTrail::start() { hideAll(); }

void FingerTrail::hideAll() {
    for (auto& s : sprites)
        if (s) s->gameObject().setActive(false);
}

void FingerTrail::update() {
    const auto& input = engine().input();
    if (input.getMouseButtonUp(0)) {
        index = 0;
        hideAll();
        return;
    }
    if (!input.getMouseButton(0) || sprites.empty()) return;
    // The index runs on past the last sprite during a long hold, hence the range check.
    if (index >= 0 && index < static_cast<int>(sprites.size()) && sprites[index]) sprites[index]->gameObject().setActive(true);
    // Goes from the tail forwards so that each dot reads its neighbour's place before that
    // neighbour moves; the other way round, the dots would collapse onto one spot.
    for (std::size_t i = sprites.size() - 1; i > 0; --i) {
        auto& s = sprites[i];
        if (s && sprites[i - 1] && s->gameObject().activeSelf()) s->setPosition(sprites[i - 1]->position());
    }
    const engine::Vec2 at = input.mousePosition();
    if (sprites[0]) sprites[0]->setPosition({at.x, at.y, 0});
    ++index;
}
