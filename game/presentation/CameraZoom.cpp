/*
 * Follows each ball announced by Controller::OnJump at a fixed offset for zoomDuration seconds,
 * then returns the camera to its starting position.
 */
#include "game/presentation/CameraZoom.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/shooting/Controller.h"

namespace Tolvan::ZovoDade {

LOBSHOT_REGISTER(CameraZoom, "Tolvan.ZovoDade.CameraZoom")
    .field("zoomDuration", &CameraZoom::zoomDuration)
    .field("enableZoom", &CameraZoom::enableZoom);

void CameraZoom::start() {
    engine::Ref<CameraZoom> self(this);
    Controller::OnJump().AddListener(*this, [self](engine::Transform& ball) {
        if (self) self->SetTarget(ball);
    });
    startPos = transform().position();
}

void CameraZoom::SetTarget(engine::Transform& t) {
    // An earlier ball's pending release would otherwise cut the new follow short.
    stopAllRoutines();
    Reset();
    target = t;
    // Measured after Reset(), so the offset runs from the resting place and not from a camera
    // still following the last ball.
    offset = transform().position() - t.position();
    startRoutine(Release());
}

engine::Routine CameraZoom::Release() {
    co_await engine::WaitSeconds{zoomDuration};
    Reset();
}

void CameraZoom::lateUpdate() {
    if (enableZoom && target) transform().setPosition(target->position() + offset);
}

void CameraZoom::Reset() {
    target = {};
    transform().setPosition(startPos);
}

}  // namespace Tolvan::ZovoDade
