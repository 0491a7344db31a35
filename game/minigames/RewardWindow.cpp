/*
 * Borrows a prize object from its place in the scene, flies it to a target in the window and puts
 * it back on Hide(). ShowReward opens the window and starts Reveal, which saves the prize's parent
 * and pose, moves it, plays its animation and fades in the shine. Hide restores what Reveal saved
 * and then runs the completion callback, so the caller's next step waits for the window to close.
 */
#include "game/minigames/RewardWindow.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Prizmora {

LOBSHOT_REGISTER(RewardWindow, "Prizmora.RewardWindow")
    .field("onShown", &RewardWindow::onShown)
    .field("onRewardAnimation", &RewardWindow::onRewardAnimation)
    .field("rewardTargetPosition", &RewardWindow::rewardTargetPosition)
    .field("moveDuration", &RewardWindow::moveDuration)
    .field("animationDuration", &RewardWindow::animationDuration)
    .field("group", &RewardWindow::group)
    .field("shineGroup", &RewardWindow::shineGroup)
    .field("shineGroupAppearDuration", &RewardWindow::shineGroupAppearDuration)
    .field("flares", &RewardWindow::flares)
    .method("Hide", &RewardWindow::Hide)
    .check([](const RewardWindow& w) -> std::string {
        if (!w.rewardTargetPosition) return "a reward window needs its rewardTargetPosition";
        if (!w.group) return "a reward window needs its group";
        return {};
    });

namespace {

void setGroup(const engine::Ref<engine::CanvasGroup>& g, float alpha, bool blocks) {
    if (!g) return;
    g->alpha = alpha;
    g->blocksRaycasts = blocks;
    g->interactable = blocks;
}

void playState(engine::GameObject& g, const char* state) {
    auto* animator = g.getComponent<engine::Animator>();
    if (animator) animator->play(state);
}

void showFlares(const engine::Ref<engine::GameObject>& flares, bool on) {
    if (flares) flares->setActive(on);
}

}  // namespace

void RewardWindow::ShowReward(engine::GameObject& object, std::function<void()> complete) {
    // A call during a running reveal is dropped whole, and its complete callback is not kept.
    if (reveal_.running()) return;
    onShown.invoke(gameObject().name());
    rewardObject = &object;
    setGroup(group, 1, true);
    onComplete = std::move(complete);
    reveal_ = startRoutine(Reveal());
}

engine::Routine RewardWindow::Reveal() {
    showFlares(flares, false);
    auto& prize = rewardObject->transform();
    initialRewardObjectParent = prize.parent();
    // Read before the change of parent, because Hide() writes it back once the old parent is
    // restored and a local scale has meaning only under its own parent.
    initialRewardScale = prize.localScale();
    prize.setParent(&transform(), true);
    // Places the prize directly after the target among the window's children.
    prize.setSiblingIndex(rewardTargetPosition->siblingIndex() + 1);
    // Where it came from, in the window's frame: that is where it goes back on Hide().
    initialRewardPosition = prize.position();
    initialRewardRotation = prize.rotation();

    float t = 0;
    do {
        t += engine::Time::deltaTime() / moveDuration;
        // t can pass 1 on the last step; the clamp makes the prize land exactly on the target.
        const float k = engine::clamp01(t);
        prize.setPosition(glm::mix(initialRewardPosition, rewardTargetPosition->position(), k));
        prize.setRotation(glm::slerp(initialRewardRotation, rewardTargetPosition->rotation(), k));
        prize.setLocalScale(glm::mix(initialRewardScale, rewardTargetPosition->localScale(), k));
        co_await engine::NextFrame{};
    } while (t < 1);

    onRewardAnimation.invoke(gameObject().name());
    playState(*rewardObject, "Get reward");
    co_await engine::WaitSeconds{animationDuration};
    showFlares(flares, true);
    const auto fade = startRoutine(ChangeVisibility(shineGroup, shineGroupAppearDuration, true));
    // Waiting here keeps reveal_ running until the shine is fully in, so ShowReward refuses a new
    // prize until then or until Hide() stops the reveal.
    co_await fade;
}

engine::Routine RewardWindow::ChangeVisibility(engine::Ref<engine::CanvasGroup> target, float duration, bool state) {
    if (!target) co_return;
    target->blocksRaycasts = state;
    float t = 0;
    // A duration of zero skips the loop and sets the final alpha without waiting a frame, which is
    // how Hide() turns the shine off at once.
    while (t < 1 && duration > 0) {
        t += engine::Time::deltaTime() / duration;
        // Tested again on each pass, as the group may have been destroyed while the routine
        // waited.
        if (!target) co_return;
        target->alpha = state ? engine::lerp(0, 1, t) : engine::lerp(1, 0, t);
        co_await engine::NextFrame{};
    }
    // The loop can end with t above 1, so the exact end value is written here.
    if (target) target->alpha = state ? 1.0f : 0.0f;
}

void RewardWindow::Hide() {
    // Stopped first, or the reveal would go on moving the prize after it is put back.
    if (reveal_.running()) stopRoutine(reveal_);
    setGroup(group, 0, false);
    startRoutine(ChangeVisibility(shineGroup, 0, false));
    // Without a prize, Hide() still closes the window and runs any stored callback.
    if (rewardObject) {
        auto& prize = rewardObject->transform();
        // The parent goes back first, since keeping the world pose may change the local scale; the
        // saved pose is then written over it.
        prize.setParent(initialRewardObjectParent.get(), true);
        prize.setPosition(initialRewardPosition);
        prize.setRotation(initialRewardRotation);
        prize.setLocalScale(initialRewardScale);
        playState(*rewardObject, "Idle");
    }
    rewardObject = nullptr;
    // Cleared first: the callback may show the next prize.
    auto done = std::move(onComplete);
    onComplete = nullptr;
    if (done) done();
}

}  // namespace Prizmora
