/*
 * Keeps the position where the first touch began and, when it ends, lets Detect judge the two
 * points and publishes a result through the static OnSwipe event. Listeners therefore need no
 * particular detector.
 */
#include "game/shooting/SwipeDetector.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/input/Input.h"

LOBSHOT_REGISTER(SwipeDetector, "SwipeDetector").field("minDistanceForSwipe", &SwipeDetector::minDistanceForSwipe);

std::optional<SwipeData> SwipeDetector::Detect(engine::Vec2 start, engine::Vec2 end, float minDistance) {
    const engine::Vec2 d = end - start;
    // A movement of exactly the minimum counts: with 20, (12, 16) is just long enough and comes
    // out as Up. With a minimum of 0, an unmoved finger would pass as Down.
    if (glm::length(d) < minDistance) return std::nullopt;
    // The longer axis wins; a perfect diagonal counts as vertical.
    SwipeDirection dir = std::abs(d.y) >= std::abs(d.x) ? (d.y > 0 ? SwipeDirection::Up : SwipeDirection::Down)
                                                        : (d.x > 0 ? SwipeDirection::Right : SwipeDirection::Left);
    return SwipeData{start, end, dir};
}

void SwipeDetector::update() {
    auto& in = engine().input();
    if (in.touchCount() < 1) return;
    const engine::Touch& t = in.getTouch(0);
    if (t.phase == engine::TouchPhase::Began) fingerDown_ = t.position;
    if (t.phase != engine::TouchPhase::Ended) return;
    if (auto swipe = Detect(fingerDown_, t.position, minDistanceForSwipe)) OnSwipe().Invoke(*swipe);
}
