#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

// A racket that the player swings by swiping sideways: it moves under the press and swings in.
class SlideToRoateRacket : public engine::Component {
public:
    engine::Ref<engine::Animator> animateRacket;
    LOBSHOT_STATIC(engine::Ref<SlideToRoateRacket>, inst)
    engine::Vec2 firstPressPos{0};
    engine::Vec2 secondPressPos{0};
    engine::Vec2 currentSwipe{0};
    float mZCoord = 0;
    engine::Vec3 mOffset{0};

    enum class Swipe { None, Up, Down, Left, Right };
    // What a swipe from `from` to `to` is; the bounds are strict, so a diagonal is none.
    static Swipe Classify(const engine::Vec2& from, const engine::Vec2& to);

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onPointerUp(const engine::PointerEvent& e) override;

    void MoveObject(std::string direction);
    void Restr();
    engine::Vec3 GetMouseAsWorldPoint(const engine::Vec2& pos) const;
};
