#pragma once
#include "engine/core/Math.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace engine

namespace RallexAsset {

// What the match player and opponent do alike to their bodies and to the ball.
struct MatchMoves {
    // "Right" only when it changes, "Moving" every frame.
    static void setMoveParameters(engine::Animator* anim, bool right, bool moving);
    // Turns the body a fraction of the way to the heading yaw, pitch and roll kept.
    static void turnTowards(engine::Transform& body, float yaw, float fraction);
    // Unfreezes a served ball and shows it; its body, or null when it has none.
    static engine::Rigidbody* release(engine::Transform& ball);
    static engine::Rigidbody* bodyOf(engine::Transform& ball);
    // A served ball waits frozen and unseen: its renderers, seam and all.
    static void show(engine::Transform& ball, bool visible);
};

}  // namespace RallexAsset
