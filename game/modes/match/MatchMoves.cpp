/*
 * Stateless helpers for the animator, the heading and the ball's physics; release undoes the
 * frozen, hidden state that a new ball waits in, using bodyOf and show.
 */
#include "game/modes/match/MatchMoves.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace RallexAsset {

void MatchMoves::setMoveParameters(engine::Animator* anim, bool right, bool moving) {
    if (!anim) return;
    if (anim->getBool("Right") != right) anim->setBool("Right", right);
    anim->setBool("Moving", moving);
}

void MatchMoves::turnTowards(engine::Transform& body, float yaw, float fraction) {
    // Pitch and roll are read back from the current pose, so only the heading changes. The
    // fraction is clamped because a slow frame can push it past 1 and overshoot: speed 5 times
    // 0.25 s gives 1.25, taken as 1.
    const engine::Vec3 e = body.eulerAngles();
    const engine::Quat want = engine::quatFromEuler(engine::Vec3(e.x, yaw, e.z));
    body.setRotation(glm::slerp(body.rotation(), want, std::clamp(fraction, 0.0f, 1.0f)));
}

engine::Rigidbody* MatchMoves::bodyOf(engine::Transform& ball) { return ball.gameObject().getComponent<engine::Rigidbody>(); }

engine::Rigidbody* MatchMoves::release(engine::Transform& ball) {
    auto* body = bodyOf(ball);
    if (body) body->setKinematic(false);
    show(ball, true);
    return body;
}

void MatchMoves::show(engine::Transform& ball, bool visible) {
    for (auto* mesh : ball.gameObject().getComponentsInChildren<engine::MeshRenderer>()) mesh->setEnabled(visible);
}

}  // namespace RallexAsset
