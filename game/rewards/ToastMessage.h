#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

// A short message that fades in, stays a while, fades out and removes itself.
class ToastMessage : public engine::Component {
public:
    enum class Position { top = 0, bottom = 1 };

    engine::Ref<engine::Text> Toast;

    // position is accepted for callers but the toast stays where it was made.
    void MakeText(const std::string& text, float duration, Position position);
    static void SetPosition(engine::RectTransform& rectTransform, Position position);

    static constexpr float kFadeIn = 0.5f;
};
