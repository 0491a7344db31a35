/*
 * Slows time to half and orbits the camera around a followed object until StopFollowing() is
 * called or that object is gone. CameraFollowObject() saves what must come back, lateUpdate()
 * places the camera each frame, and StopFollowing() restores time, physics step and pose.
 */
#include "game/presentation/CameraSlowMotionManager.h"

#include "engine/content/ComponentRegistry.h"

LOBSHOT_REGISTER(CameraSlowMotionManager, "CameraSlowMotionManager").field("speedMod", &CameraSlowMotionManager::speedMod);

void CameraSlowMotionManager::awake() {
    if (!inst()) inst() = this;
}

void CameraSlowMotionManager::start() {
    engine::Time::setTimeScale(1);
    if (normalStep() > 0) engine::Time::setFixedDeltaTime(normalStep());
}

void CameraSlowMotionManager::CameraFollowObject(engine::GameObject& obj) {
    // Switching objects during slow motion keeps the first saved pose, so the camera still returns
    // home.
    if (!IsSlowMoStarted) {
        homePosition_ = transform().position();
        homeRotation_ = transform().rotation();
        // The step is stored only at normal speed, so that the shortened one is not taken for it.
        if (engine::Time::timeScale() == 1) normalStep() = engine::Time::fixedDeltaTime();
    }
    engine::Time::setTimeScale(0.5f);
    // Uses the scale set just above: 0.01 * 0.5 gives a step of 0.005.
    engine::Time::setFixedDeltaTime(0.01f * engine::Time::timeScale());
    ObjectToFollow = obj;
    IsSlowMoStarted = true;
    offset = transform().position() - obj.transform().position();
}

void CameraSlowMotionManager::StopFollowing() {
    if (!IsSlowMoStarted) return;
    IsSlowMoStarted = false;
    ObjectToFollow = nullptr;
    engine::Time::setTimeScale(1);
    if (normalStep() > 0) engine::Time::setFixedDeltaTime(normalStep());
    transform().setPosition(homePosition_);
    transform().setRotation(homeRotation_);
}

void CameraSlowMotionManager::lateUpdate() {
    if (!IsSlowMoStarted) return;
    if (!ObjectToFollow) {
        StopFollowing();
        return;
    }
    const engine::Vec3 pivot = ObjectToFollow->transform().position();
    auto& t = transform();
    t.setPosition(pivot + engine::Vec3(offset.x - 1, offset.y, offset.z - 2));
    // Only this frame's turn shows in the position; the orientation keeps turning.
    const float degrees = 10 * engine::Time::deltaTime() * speedMod;
    const engine::Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(engine::Vec3(1, 1, 0)));
    t.setPosition(pivot + turn * (t.position() - pivot));
    t.setRotation(turn * t.rotation());
}
