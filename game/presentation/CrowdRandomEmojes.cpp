/*
 * Pops random emoji on the sprite renderers over the crowd. Waking installs the win and lose
 * hooks, through which other code sets off a burst without knowing this class. A burst draws a
 * renderer and a sprite for each pop, and tweens do the rest.
 */
#include "game/presentation/CrowdRandomEmojes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/LevelServices.h"
#include "game/shooting/ShotServices.h"
#include "game/presentation/CrowdRandom.h"

LOBSHOT_REGISTER(CrowdRandomEmojes, "CrowdRandomEmojes")
    .field("Win_EmojiSprites", &CrowdRandomEmojes::Win_EmojiSprites)
    .field("Lose_EmojiSprites", &CrowdRandomEmojes::Lose_EmojiSprites)
    .field("spriteRenderer", &CrowdRandomEmojes::spriteRenderer)
    .field("scaleInDuration", &CrowdRandomEmojes::scaleInDuration)
    .field("scaleOUTDuration", &CrowdRandomEmojes::scaleOUTDuration)
    .field("delayDuration", &CrowdRandomEmojes::delayDuration)
    .field("delayScaleInDuration", &CrowdRandomEmojes::delayScaleInDuration)
    .field("MaxEmojiToShow", &CrowdRandomEmojes::MaxEmojiToShow)
    .method("ShowRandomWinEmoji", &CrowdRandomEmojes::ShowRandomWinEmoji)
    .method("ShowRandomLoseEmoji", &CrowdRandomEmojes::ShowRandomLoseEmoji);

using engine::Color;
using engine::Tween;

void CrowdRandomEmojes::awake() {
    // The first one to wake keeps the place. The hooks look it up when called, so they do nothing
    // once it is gone.
    if (!inst()) inst() = this;
    LevelServices::winEmoji() = [] {
        if (auto crowd = inst()) crowd->ShowRandomWinEmoji();
    };
    ShotServices::loseEmoji() = [] {
        if (auto crowd = inst()) crowd->ShowRandomLoseEmoji();
    };
}

void CrowdRandomEmojes::ShowRandomWinEmoji() { Burst(Win_EmojiSprites); }

void CrowdRandomEmojes::ShowRandomLoseEmoji() { Burst(Lose_EmojiSprites); }

void CrowdRandomEmojes::Burst(const std::vector<std::string>& sprites) {
    if (spriteRenderer.empty() || sprites.empty()) return;
    // Draws may repeat a renderer or hit an empty reference, so fewer emoji than this may show.
    for (int i = 0; i < MaxEmojiToShow; ++i) {
        const auto& r = *CrowdRandom::Pick(spriteRenderer);
        if (r) Pop(*r, *CrowdRandom::Pick(sprites));
    }
}

void CrowdRandomEmojes::Pop(engine::SpriteRenderer& renderer, const std::string& sprite) const {
    auto& t = renderer.transform();
    Tween::scale(t, kShownScale, scaleInDuration).setDelay(delayScaleInDuration);
    // Undoes the fade that an earlier pop left on this renderer.
    renderer.color = Color(1, 1, 1, 1);
    renderer.sprite = sprite;
    // Both delays count from the call: by default the emoji grows from 0.1 to 0.4 seconds, then
    // shrinks and fades from 1.5 to 1.8.
    Tween::scale(t, 0.0f, scaleOUTDuration).setDelay(delayDuration);
    engine::Ref<engine::SpriteRenderer> ref = &renderer;
    Tween::to<float>(
        renderer, [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](const float& a) {
            if (ref) ref->color.a = a;
        },
        0.0f, scaleOUTDuration)
        .setDelay(delayDuration);
}
