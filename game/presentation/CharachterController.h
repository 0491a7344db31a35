#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

// A spectator a ball can strike: an angry face over its head and a flinch.
class CharachterController : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> EmojiSprite;
    std::vector<std::string> AngrySprites;

    void onCollisionEnter(const engine::Collision& collision) override;
    void ShowEmojyAngryFace();
    // Struck or made to pull a face since it was made.
    bool struck() const { return struck_; }

private:
    bool struck_ = false;
};
