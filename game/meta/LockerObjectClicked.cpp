/*
 * Runs one locker from press to disappearance. A press checks the locker's own flag and the shared
 * count of the turn, takes the prize from LockerSceneManager and books it at once, while the door,
 * the text and the confetti play. Half a second later SpinAway() turns and shrinks the locker;
 * when the shrink ends it reports through ActivateUI() and switches itself off. Payment therefore
 * does not wait for the animation, but the prize panel does.
 */
#include "game/meta/LockerObjectClicked.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/meta/LockerSceneManager.h"

LOBSHOT_REGISTER(LockerObjectClicked, "LockerObjectClicked")
    .field("indexID", &LockerObjectClicked::indexID)
    .field("rotateMainObjectDuration", &LockerObjectClicked::rotateMainObjectDuration)
    .field("rotateDoorDuration", &LockerObjectClicked::rotateDoorDuration)
    .field("scaleMainObjDuration", &LockerObjectClicked::scaleMainObjDuration)
    .field("RwardedText", &LockerObjectClicked::RwardedText)
    .field("ConfiteeGroupColored", &LockerObjectClicked::ConfiteeGroupColored);

// At creation, not at the first frame: a press may come before the room's first update.
void LockerObjectClicked::awake() {
    engine::guard("LockerObjectClicked start", [&] {
        RwardedText->text.clear();
        if (auto* first = transform().child(0)) Door = first->gameObject();
    });
    // The count is shared by the lockers, so each one that wakes sets the same zero for the new
    // room.
    count() = 0;
}

void LockerObjectClicked::setReacting(bool on) {
    once = on;
    // The flag and the collider change together; a locker without a box still obeys the flag.
    if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(on);
}

void LockerObjectClicked::onPointerDown(const engine::PointerEvent&) { OnLockerPressed(); }

void LockerObjectClicked::OnLockerPressed() {
    engine::Debug::log("count " + std::to_string(count()));
    engine::Debug::log(std::string("once ") + (once ? "True" : "False"));
    if (!once) return;
    once = false;
    // Counts 0, 1 and 2 pass, so a turn opens three lockers; after the video the manager sets the
    // count to 1, which leaves two.
    if (count() > 2) {
        engine::Debug::log("Box number >" + std::to_string(count()));
        return;
    }
    auto manager = LockerSceneManager::inst();
    if (!manager) return;
    engine::guard("LockerObjectClicked confetti", [&] {
        ConfiteeGroupColored->transform().setLocalPosition(RwardedText->transform().localPosition());
        ConfiteeGroupColored->setActive(true);
        if (auto* burst = ConfiteeGroupColored->getComponent<engine::ParticleSystem>()) burst->play();
    });
    manager->DeActivateKeysSprites();
    const engine::Quat q = transform().localRotation();
    engine::guard("LockerObjectClicked door", [&] { engine::Tween::localRotate(Door->transform(), {q.x, 90, q.z}, rotateDoorDuration); });

    int prize = 0;
    // at() throws for an indexID beyond the list before anything is assigned, so prize keeps its
    // 0.
    engine::guard("LockerObjectClicked prize", [&] { prize = manager->RewardedCoins_Random.at(static_cast<std::size_t>(indexID)); });
    LockerSceneManager::TotalRewardedCoins() += prize;
    LockerSceneManager::TotalClickOnBoxesCounter() += 1;
    manager->ChangeScoreText(prize);
    engine::guard("LockerObjectClicked prize text", [&] {
        auto& label = RwardedText->transform();
        RwardedText->text = "+ " + std::to_string(prize);
        label.setLocalScale(engine::Vec3(0));
        engine::Tween::scale(label, 1.4f, 1.0f);
        // This shrink and the flight to the purse below both begin at 0.8 s and last one second,
        // so the text vanishes as it arrives.
        engine::Tween::scale(label, 0.0f, 1.0f).setDelay(0.8f);
        // The purse label sits on the screen; its point at the text's depth is where the text goes.
        if (auto* camera = engine::Camera::main(); camera && manager->ScaredBallsText) {
            const engine::Vec3 onScreen = manager->ScaredBallsText->transform().position();
            const float depth = camera->worldToScreenPoint(label.position()).z;
            engine::Tween::move(label, camera->screenToWorldPoint({onScreen.x, onScreen.y, depth}), 1.0f).setDelay(0.8f);
        }
    });
    // With the default rotateDoorDuration of 0.5 s the door has finished opening when the spin
    // begins.
    invokeLater(
        0.5f, [this, prize] { SpinAway(prize); }, "SpinAway");
    count() += 1;
}

void LockerObjectClicked::SpinAway(int prize) {
    const engine::Quat q = transform().localRotation();
    // The rotation's callback holds its own copy of this reference and so needs nothing from the
    // component.
    engine::Ref<engine::GameObject> burst = ConfiteeGroupColored;
    engine::Tween::localRotate(transform(), {q.x, -560, q.z}, rotateMainObjectDuration)
        .setEase(engine::Ease::InOutQuart)
        .onComplete([burst] {
            if (burst) burst->setActive(false);
        });
    engine::Tween::scale(transform(), 0.0f, scaleMainObjDuration).setEase(engine::Ease::InOutBack).onComplete([this, prize] {
        engine::guard("LockerObjectClicked end", [&] { RwardedText->transform().setLocalScale(engine::Vec3(0)); });
        if (auto manager = LockerSceneManager::inst()) manager->ActivateUI(prize);
        engine::guard("LockerObjectClicked confetti off", [&] { ConfiteeGroupColored->setActive(false); });
        // setLockers() skips inactive objects, so an opened locker is not made pressable again
        // when the video enables the rest.
        gameObject().setActive(false);
    });
}
