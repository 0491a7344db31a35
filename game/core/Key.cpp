/*
 * Moves a key from riding above its target to one of two endings: Collect flies it to the holder,
 * Vanish shrinks it away. Ball contact, a press and KeyCollideWithBall all lead to Collect, and
 * collected_ decides which ending holds.
 */
#include "game/core/Key.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/meta/KeyHolderManager.h"

LOBSHOT_REGISTER(Key, "Key")
    .field("SpeedOfMove", &Key::SpeedOfMove)
    .field("lifeTime", &Key::lifeTime)
    .field("HolderPosition", &Key::HolderPosition)
    .field("OtherHolderPosition", &Key::OtherHolderPosition);

void Key::onEnable() {
    // Enabling a collected key again must not start another lifetime countdown.
    if (!collected_) invoke(this, lifeTime, &Key::Vanish, "Vanish");
}

void Key::startMoving(bool ismoving, engine::GameObject& target, float keyPaddingDown) {
    isMoving = ismoving;
    parentTarget = target;
    padding = keyPaddingDown;
}

void Key::update() {
    // A basket that is gone (a plain cup) leaves the key where it was.
    if (!isMoving || !parentTarget) return;
    transform().setPosition(parentTarget->transform().position() + engine::Vec3(0, padding, 0));
}

void Key::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag().find("Ball") != std::string::npos) Collect(HolderPosition);
}

void Key::onPointerDown(const engine::PointerEvent&) { Collect(HolderPosition); }

void Key::KeyCollideWithBall() { Collect(OtherHolderPosition); }

void Key::Collect(engine::Vec3 to) {
    // A ball and a press in one frame, or two balls, still light one icon.
    if (collected_) return;
    collected_ = true;
    // The flight shows, not the ride.
    isMoving = false;
    cancelInvoke("Vanish");
    // This also stops a shrink that Vanish has begun, whose completion would destroy the key in
    // mid-flight.
    engine::Tween::killTweensOf(transform());
    engine::Tween::scale(transform(), 0.0f, SpeedOfMove);
    // Shrinking and moving take the same time, so the key reaches the holder as its size reaches
    // zero, and only then is the icon lit.
    engine::Tween::move(transform(), to, SpeedOfMove).onComplete([this] {
        gameObject().setActive(false);
        if (auto holder = KeyHolderManager::inst()) holder->ActivateKey();
    });
}

void Key::Vanish() {
    if (collected_) return;
    engine::Tween::scale(transform(), 0.0f, 1.0f).setEase(engine::Ease::InOutBack).onComplete([this] { engine().destroy(gameObject()); });
}
