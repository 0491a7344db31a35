#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

// Emoji pops over the crowd: happy ones after a goal, unhappy ones after a miss.
class CrowdRandomEmojes : public engine::Component {
public:
    std::vector<std::string> Win_EmojiSprites;
    std::vector<std::string> Lose_EmojiSprites;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderer;
    float scaleInDuration = 0.3f;
    float scaleOUTDuration = 0.3f;
    float delayDuration = 1.5f;
    float delayScaleInDuration = 0.1f;
    int MaxEmojiToShow = 5;
    LOBSHOT_STATIC(engine::Ref<CrowdRandomEmojes>, inst)

    static constexpr float kShownScale = 0.013f;

    void awake() override;
    void ShowRandomWinEmoji();
    void ShowRandomLoseEmoji();
    // One pop on `renderer`, with the durations and delays set here.
    void Pop(engine::SpriteRenderer& renderer, const std::string& sprite) const;

private:
    void Burst(const std::vector<std::string>& sprites);
};
