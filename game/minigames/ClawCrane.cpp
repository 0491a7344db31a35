/*
 * Plays a claw crane: the lever steers the claw, and a press of the button starts a grab that
 * fetches a randomly chosen prize and drops it in the chute. position and positionZ, both from 0
 * to 1, are the shared state; update turns them into the claw's place, scale and tilt each frame,
 * so the Grab routine brings the claw back just by lowering them. While Grab runs, update takes
 * the lever as zero. Prizes are moved between parents on the way, and putPrizesBack returns them
 * to the homes noted in awake.
 */
#include "game/minigames/ClawCrane.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/minigames/ClawCraneButton.h"
#include "game/minigames/Lever.h"
#include "game/minigames/RewardWindow.h"

namespace Prizmora {

// The options list is made of these entries, so their field is registered as well.
static const bool kClawOptionRegistered = [] {
    engine::registerStruct<ClawCrane::Option>().field("Visualization", &ClawCrane::Option::Visualization);
    return true;
}();

LOBSHOT_REGISTER(ClawCrane, "Prizmora.ClawCrane")
    .field("options", &ClawCrane::options)
    .field("claw", &ClawCrane::claw)
    .field("clawExtention", &ClawCrane::clawExtention)
    .field("firstPosition", &ClawCrane::firstPosition)
    .field("secondPosition", &ClawCrane::secondPosition)
    .field("rewardHandPosition", &ClawCrane::rewardHandPosition)
    .field("rewardTargetPosition", &ClawCrane::rewardTargetPosition)
    .field("leftClaw", &ClawCrane::leftClaw)
    .field("rightClaw", &ClawCrane::rightClaw)
    .field("optionsRoot", &ClawCrane::optionsRoot)
    .field("clawGrabAngle", &ClawCrane::clawGrabAngle)
    .field("lever", &ClawCrane::lever)
    .field("moveSpeed", &ClawCrane::moveSpeed)
    .field("speedOverDepth", &ClawCrane::speedOverDepth)
    .field("rotationScaler", &ClawCrane::rotationScaler)
    .field("grabDuration", &ClawCrane::grabDuration)
    .field("grabStopDuration", &ClawCrane::grabStopDuration)
    .field("grabShift", &ClawCrane::grabShift)
    .field("returnSpeed", &ClawCrane::returnSpeed)
    .field("fallSpeed", &ClawCrane::fallSpeed)
    .field("scaleOverZ", &ClawCrane::scaleOverZ)
    .field("moveDownButton", &ClawCrane::moveDownButton)
    .field("rewardShadow", &ClawCrane::rewardShadow)
    .field("shadowTransparencyOverRatio", &ClawCrane::shadowTransparencyOverRatio)
    .field("clawRotationDuration", &ClawCrane::clawRotationDuration)
    .field("rewardWindow", &ClawCrane::rewardWindow)
    .field("moveTutorialGroup", &ClawCrane::moveTutorialGroup)
    .field("pressTutorialGroup", &ClawCrane::pressTutorialGroup)
    .field("clawMoveSound", &ClawCrane::clawMoveSound)
    .field("rewardFallSound", &ClawCrane::rewardFallSound)
    .check([](const ClawCrane& c) -> std::string {
        // Gives the first problem found, and an empty text when the crane is accepted. The
        // routines below use these references without testing them again.
        if (c.options.empty()) return "a claw crane needs at least one option";
        for (const auto& o : c.options)
            if (!o.Visualization) return "every option of a claw crane needs its Visualization";
        if (!c.claw || !c.clawExtention || !c.firstPosition || !c.secondPosition)
            return "a claw crane needs its claw, clawExtention and both travel ends";
        if (!c.rewardHandPosition || !c.rewardTargetPosition || !c.leftClaw || !c.rightClaw)
            return "a claw crane needs its hand, chute and fingers";
        if (!c.lever || !c.moveDownButton || !c.rewardWindow) return "a claw crane needs its lever, button and rewardWindow";
        // grabDuration is a divisor in Grab, and the return and fall loops would never end at a
        // speed of 0. clawRotationDuration is not asked for here, since TurnFingers copes with 0.
        if (c.grabDuration <= 0 || c.fallSpeed <= 0 || c.returnSpeed <= 0) return "grabDuration, fallSpeed and returnSpeed must be above 0";
        return {};
    });

namespace {
const engine::Vec3 kForward(0, 0, 1);

void setGroup(const engine::Ref<engine::CanvasGroup>& g, float alpha) {
    if (!g) return;
    g->alpha = alpha;
    // The hints are only looked at: even a visible one does not block presses meant for the
    // controls beneath.
    g->blocksRaycasts = false;
    g->interactable = false;
}
}  // namespace

void ClawCrane::awake() {
    homes_.clear();
    // Has to happen before any grab moves a prize. An option without a prize still gets an entry,
    // which keeps homes_ in step with options.
    for (auto& o : options) homes_.emplace_back(o.Visualization ? o.Visualization->parent() : nullptr);
}

void ClawCrane::start() {
    // The listener holds a Ref and tests it, so a press after the crane is gone does nothing.
    const engine::Ref<ClawCrane> self = this;
    moveDownButton->onClick.addListener([self] {
        if (self) self->OnButtonClick();
    });
    setGroup(moveTutorialGroup, 1);
    setGroup(pressTutorialGroup, 0);
    setShadowAlpha(0);
}

void ClawCrane::setShadowAlpha(float a) {
    if (rewardShadow) rewardShadow->color.a = a;
}

void ClawCrane::update() {
    const engine::Vec2 input = grab_.running() ? engine::Vec2(0) : lever->Input();
    const float h = moveSpeed * input.x;
    const bool moving = glm::length(input) > 0;
    // movingBack keeps the sound up during the return, when the lever counts as still.
    if (clawMoveSound) clawMoveSound->volume = movingBack || moving ? 0.5f : 0.0f;
    const float dt = engine::Time::deltaTime();
    // With a moveSpeed of 0.5, a full push for 0.02 seconds adds 0.01, and the clamp stops the
    // claw at the ends.
    position = engine::clamp01(position + h * dt);
    if (moving) {
        setGroup(moveTutorialGroup, 0);
        if (!pressTutorialHasBeenShown) {
            // The press hint follows the first movement and is shown once, so moving again after a
            // grab does not bring it back.
            pressTutorialHasBeenShown = true;
            setGroup(pressTutorialGroup, 1);
        }
    }
    // Pushing the lever towards positive y lowers positionZ, the value Grab also brings back to 0.
    positionZ = engine::clamp01(positionZ - input.y * speedOverDepth * dt);
    const float s = scaleOverZ.evaluate(positionZ);
    claw->setLocalScale(engine::Vec3(s));
    claw->setLocalRotation(glm::angleAxis(glm::radians(h * rotationScaler), engine::Vec3(0, 0, 1)));
    claw->setPosition(glm::mix(firstPosition->position(), secondPosition->position(), engine::clamp01(0.5f * s + (position - 0.5f) * s)));
}

void ClawCrane::OnButtonClick() {
    // A press during a grab is ignored, as two routines would pull at the same claw and prizes.
    if (grab_.running()) return;
    grab_ = startRoutine(Grab());
    setGroup(pressTutorialGroup, 0);
}

void ClawCrane::putPrizesBack() {
    for (std::size_t i = 0; i < options.size(); ++i) {
        auto& prize = options[i].Visualization;
        if (!prize) continue;
        // A prize with no recorded home goes under optionsRoot.
        engine::Transform* home = homes_.size() > i && homes_[i] ? homes_[i].get() : optionsRoot.get();
        prize->setParent(home, true);
        prize->setLocalPosition(engine::Vec3(0));
    }
}

void ClawCrane::setExtension(const engine::Vec3& from, const engine::Vec3& to, float r) {
    // Callers count r in frame steps and may overshoot; the clamp makes the claw stop exactly at
    // either end.
    clawExtention->setLocalPosition(glm::mix(from, to, engine::clamp01(r)));
}

engine::Routine ClawCrane::TurnFingers(float leftAngle, float rightAngle) {
    const engine::Quat leftFrom = leftClaw->localRotation(), rightFrom = rightClaw->localRotation();
    // The turn is added to the present rotation, so the same angles with opposite signs undo it.
    // Grab closes and opens the fingers that way.
    const engine::Quat leftTo = glm::angleAxis(glm::radians(leftAngle), kForward) * leftFrom;
    const engine::Quat rightTo = glm::angleAxis(glm::radians(rightAngle), kForward) * rightFrom;
    float t = 0;
    while (t < 1) {
        // A duration of 0 finishes in one pass. Otherwise each frame adds its share: 0.1 seconds
        // of a 0.5 second turn adds 0.2.
        t = clawRotationDuration > 0 ? t + engine::Time::deltaTime() / clawRotationDuration : 1;
        const float k = engine::clamp01(t);
        leftClaw->setLocalRotation(glm::slerp(leftFrom, leftTo, k));
        rightClaw->setLocalRotation(glm::slerp(rightFrom, rightTo, k));
        // The last pass does not wait another frame, so the caller goes on once the fingers are in
        // place.
        if (t < 1) co_await engine::NextFrame{};
    }
}

engine::Routine ClawCrane::Grab() {
    setShadowAlpha(0);
    // The prize of an earlier grab may still lie in the chute if its window has not called back
    // yet.
    putPrizesBack();

    const engine::Vec3 from = clawExtention->localPosition(), to = from + engine::Vec3(0, -grabShift, 0);
    // Down and up take half of grabDuration each: at 2 seconds the step is 1 per second, so one
    // second each way.
    const float step = 1 / (grabDuration * 0.5f);
    float r = 0;
    while (r < 1) {
        r += engine::Time::deltaTime() * step;
        setExtension(from, to, r);
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds{grabStopDuration};

    const int chosen = engine::Random::Range(0, static_cast<int>(options.size()));
    auto& prize = *options[static_cast<std::size_t>(chosen)].Visualization;
    prize.setParent(rewardHandPosition.get(), true);
    prize.setLocalScale(engine::Vec3(1));
    // Local values are set after the change of parent, so they count from the hand and the prize
    // hangs right at it.
    prize.setLocalPosition(engine::Vec3(0));
    // Listeners hear the choice before the fingers close, well ahead of the reward window.
    if (onOptionChosen) onOptionChosen(chosen);
    const auto close = startRoutine(TurnFingers(clawGrabAngle, -clawGrabAngle));
    co_await close;

    movingBack = true;
    // r carries on from the way down and runs back to 0, which ends exactly at the starting
    // extension.
    while (r > 0) {
        r -= engine::Time::deltaTime() * step;
        setExtension(from, to, r);
        co_await engine::NextFrame{};
    }
    // Both values shrink at the same speed, so the larger one sets the time: from 0.8 and 0.3 at a
    // speed of 0.5, depth is done after 0.6 seconds and the whole return after 1.6.
    while (position > 0 || positionZ > 0) {
        const float d = returnSpeed * engine::Time::deltaTime();
        position = engine::moveTowards(position, 0, d);
        positionZ = engine::moveTowards(positionZ, 0, d);
        co_await engine::NextFrame{};
    }
    const auto open = startRoutine(TurnFingers(-clawGrabAngle, clawGrabAngle));
    co_await open;

    // Taken while the prize still hangs in the hand, as the fall starts from here.
    const engine::Vec3 held = prize.position();
    prize.setParent(rewardTargetPosition.get(), true);
    float f = 0;
    while (f < 1) {
        // fallSpeed is a rate, not a length: at 2 the fall takes half a second whatever the
        // height.
        f += engine::Time::deltaTime() * fallSpeed;
        prize.setPosition(glm::mix(held, rewardTargetPosition->position(), engine::clamp01(f)));
        setShadowAlpha(shadowTransparencyOverRatio.evaluate(f));
        co_await engine::NextFrame{};
    }

    if (rewardFallSound) rewardFallSound->play();
    movingBack = false;
    const engine::Ref<ClawCrane> self = this;
    // The routine does not wait for the window. The prizes go home when it calls back, and the Ref
    // covers a crane that is gone by then.
    rewardWindow->ShowReward(prize.gameObject(), [self] {
        if (!self) return;
        self->setShadowAlpha(0);
        self->putPrizesBack();
    });
}

void ClawCrane::onDisable() {
    position = positionZ = 0;
    // Stopped before the prizes go home, so that no later step of the grab can carry one off
    // again.
    if (grab_.running()) stopRoutine(grab_);
    putPrizesBack();
    // A grab cut short never reaches the line that clears this, and the move sound would stay on
    // after the crane is enabled again.
    movingBack = false;
}

}  // namespace Prizmora
