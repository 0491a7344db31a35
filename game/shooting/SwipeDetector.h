#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "game/core/OwnedEvent.h"

enum class SwipeDirection { Up, Down, Left, Right };

struct SwipeData {
    engine::Vec2 StartPosition{0};
    engine::Vec2 EndPosition{0};
    SwipeDirection Direction = SwipeDirection::Up;
};

// Turns a press and release of the first touch into a swipe, published to everyone listening.
class SwipeDetector : public engine::Component {
public:
    // Shorter movements, in screen pixels, are taps, not swipes.
    float minDistanceForSwipe = 20;

    using SwipeEvent = OwnedEvent<const SwipeData&>;
    LOBSHOT_STATIC(SwipeEvent, OnSwipe)

    void update() override;

    // The swipe from `start` to `end`; empty when the finger moved less than `minDistance`.
    static std::optional<SwipeData> Detect(engine::Vec2 start, engine::Vec2 end, float minDistance);

private:
    engine::Vec2 fingerDown_{0};
};
