/*
 * Notes where the button goes down and judges the swipe when it comes up. A sideways swipe puts
 * the racket at the x of the press and raises an animator flag through MoveObject, which also
 * schedules Restr to lower it. A collision or a lifted pointer lowers the flags earlier. Swipes up
 * and down are only logged.
 */
#include "game/shooting/SlideToRoateRacket.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

LOBSHOT_REGISTER(SlideToRoateRacket, "SlideToRoateRacket")
    .field("animateRacket", &SlideToRoateRacket::animateRacket)
    .field("mOffset", &SlideToRoateRacket::mOffset)
    .method("MoveObject", &SlideToRoateRacket::MoveObject)
    .method("Restr", &SlideToRoateRacket::Restr);

namespace {
constexpr float kAcross = 0.5f;  // the share of the other axis a swipe may have
}

SlideToRoateRacket::Swipe SlideToRoateRacket::Classify(const engine::Vec2& from, const engine::Vec2& to) {
    const engine::Vec2 d = to - from;
    // A press without movement has no direction, and normalizing a zero vector would divide by
    // zero.
    if (glm::length(d) <= 0) return Swipe::None;
    const engine::Vec2 s = glm::normalize(d);
    // On a unit vector 0.5 means within 30 degrees of an axis. A swipe of (30, 10) becomes (0.95,
    // 0.32) and is Right; (10, 10) becomes (0.71, 0.71) and is None.
    const bool narrowX = -kAcross < s.x && s.x < kAcross;
    const bool narrowY = -kAcross < s.y && s.y < kAcross;
    if (s.y > 0 && narrowX) return Swipe::Up;
    if (s.y < 0 && narrowX) return Swipe::Down;
    if (s.x < 0 && narrowY) return Swipe::Left;
    if (s.x > 0 && narrowY) return Swipe::Right;
    return Swipe::None;
}

void SlideToRoateRacket::start() { inst() = this; }

engine::Vec3 SlideToRoateRacket::GetMouseAsWorldPoint(const engine::Vec2& pos) const {
    auto* camera = engine::Camera::main();
    // Without a main camera the racket's own position comes back, so the swipe leaves its x as it
    // is.
    return camera ? camera->screenToWorldPoint({pos, mZCoord}) : transform().position();
}

void SlideToRoateRacket::update() {
    auto& in = engine().input();
    if (in.getMouseButtonDown(0)) {
        firstPressPos = in.mousePosition();
        // The racket's depth from the camera, taken at the press; GetMouseAsWorldPoint needs it to
        // turn a flat screen point into one at the racket's distance.
        if (auto* camera = engine::Camera::main()) mZCoord = camera->worldToScreenPoint(transform().position()).z;
    }
    if (!in.getMouseButtonUp(0)) return;
    secondPressPos = in.mousePosition();
    const engine::Vec2 d = secondPressPos - firstPressPos;
    currentSwipe = glm::length(d) > 0 ? glm::normalize(d) : engine::Vec2(0);
    const Swipe swipe = Classify(firstPressPos, secondPressPos);
    if (swipe == Swipe::Up) engine::Debug::log("up swipe");
    if (swipe == Swipe::Down) engine::Debug::log("down swipe");
    if (swipe != Swipe::Left && swipe != Swipe::Right) return;
    // To the x under where the swipe began, not where it ended.
    engine::Vec3 p = transform().position();
    p.x = GetMouseAsWorldPoint(firstPressPos).x;
    transform().setPosition(p + mOffset);
    MoveObject(swipe == Swipe::Left ? "Left" : "Right");
}

void SlideToRoateRacket::MoveObject(std::string direction) {
    // The flag names the side the swing starts from, so a swipe to the left comes from the right.
    // Any other direction raises no flag but still schedules Restr.
    if (animateRacket && direction == "Left") animateRacket->setBool("FromRightToCenter", true);
    if (animateRacket && direction == "Right") animateRacket->setBool("FromLeftToCenter", true);
    invoke(this, 1, &SlideToRoateRacket::Restr, "Restr");
}

void SlideToRoateRacket::Restr() {
    if (!animateRacket) return;
    // Both flags are lowered because nothing here remembers which swing was running.
    animateRacket->setBool("FromRightToCenter", false);
    animateRacket->setBool("FromLeftToCenter", false);
}

void SlideToRoateRacket::onCollisionEnter(const engine::Collision&) { Restr(); }

void SlideToRoateRacket::onPointerUp(const engine::PointerEvent&) { Restr(); }
