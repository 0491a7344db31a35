/*
 * Spins a wheel, pays the segment under the pointer and then enlarges one item. Spin() uses up the
 * ForOnce flag and starts SpinRoutine, which turns rotationRoot frame by frame, announces the
 * stop, pays out and runs the highlight. Two results are worked out separately: PrizeSegment asks
 * the pointer's collider which segment pays, while SectorIndex computes from the angles which item
 * is highlighted and gets OnChoosen.
 */
#include "game/minigames/FortuneWheel.h"

#include <cmath>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/core/Consts.h"
#include "game/core/SavedKeys.h"
#include "game/presentation/SoundManager.h"
#include "game/rewards/SpinArrowCollider.h"

namespace Prizmora {

LOBSHOT_REGISTER(FortuneWheel, "Prizmora.FortuneWheel")
    .field("onRotationComplete", &FortuneWheel::onRotationComplete)
    .field("lanterns", &FortuneWheel::lanterns)
    .field("rotationRoot", &FortuneWheel::rotationRoot)
    .field("items", &FortuneWheel::items)
    .field("minAngle", &FortuneWheel::minAngle)
    .field("maxAngle", &FortuneWheel::maxAngle)
    .field("rotationSpeed", &FortuneWheel::rotationSpeed)
    .field("appearDelay", &FortuneWheel::appearDelay)
    .field("itemScaleAmount", &FortuneWheel::itemScaleAmount)
    .field("itemScaleDuration", &FortuneWheel::itemScaleDuration)
    .field("spinCurve", &FortuneWheel::spinCurve)
    .field("rotationSource", &FortuneWheel::rotationSource)
    .field("SpinButtonClickSourceSound", &FortuneWheel::SpinButtonClickSourceSound)
    .field("angleToProduceSound", &FortuneWheel::angleToProduceSound)
    .field("spinCollider", &FortuneWheel::spinCollider)
    .field("SpinRewardedPanel", &FortuneWheel::SpinRewardedPanel)
    .method("Spin", &FortuneWheel::Spin);

namespace {

void playState(const engine::Ref<engine::Animator>& animator, const char* state) {
    if (animator) animator->play(state);
}

void setItemScale(const WheelItem& item, float s) {
    if (item.image) item.image->transform().setLocalScale(engine::Vec3(s));
}

}  // namespace

void FortuneWheel::onEnable() {
    stopAllRoutines();
    startRoutine(Appear());
    // Armed by the wheel screen when it opens (SpinWheel::ShowContent), not here: showing the
    // interface again must not give a second spin.
}

engine::Routine FortuneWheel::Appear() {
    playState(lanterns, "Idle");
    co_await engine::WaitSeconds{appearDelay};
}

void FortuneWheel::Spin() {
    // The flag is static, so wheels share it: once one has spun, Spin() does nothing until the
    // flag is set to true again.
    if (!ForOnce()) return;
    ForOnce() = false;
    if (spinRoutine_) stopRoutine(spinRoutine_);
    if (SoundManager::SoundsOn() && SpinButtonClickSourceSound) SpinButtonClickSourceSound->play();
    spinRoutine_ = startRoutine(SpinRoutine());
}

// An index outside the list throws std::out_of_range, while the lookup by id returns nullptr when
// nothing matches.
WheelItem& FortuneWheel::GetWheelItem(int index) { return items.at(static_cast<std::size_t>(index)); }

WheelItem* FortuneWheel::GetWheelItem(const std::string& id) {
    for (auto& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

int FortuneWheel::SectorIndex(float startZ, float targetAngle, int count) {
    float s = startZ + targetAngle;
    // Drops the whole turns and keeps the sign. With startZ 90, targetAngle 700 and 8 items, 790
    // becomes 70, and 70 / 45 truncates to index 1. The count must be above zero.
    s -= 360.0f * std::trunc(s / 360.0f);
    return static_cast<int>(s / (360.0f / static_cast<float>(count)));
}

engine::GameObject& FortuneWheel::PrizeSegment() {
    std::vector<engine::GameObject*> segments;
    for (auto& item : items)
        if (item.image) segments.push_back(&item.image->gameObject());
    // Settle gets the segments of the items that have an image, and RewardedCoin is read after it.
    // With no coin there the throw leaves SpinRoutine before anything is paid.
    spinCollider->Settle(segments);
    if (auto& coin = spinCollider->RewardedCoin) return *coin;
    throw std::runtime_error("FortuneWheel: no coin segment under the pointer");
}

engine::Routine FortuneWheel::SpinRoutine() {
    playState(lanterns, "Idle");
    // Undoes the enlargement left by an earlier spin, since the highlight below ends at full size.
    for (auto& item : items) setItemScale(item, 1);

    const float targetAngle = engine::Random::Range(minAngle, maxAngle);
    const engine::Quat initialRotation = rotationRoot->rotation();
    float progress = 0;
    float tickLeft = angleToProduceSound;
    float previous = 0;
    const engine::Vec3 forward(0, 0, 1);
    do {
        // Dividing by targetAngle makes progress a fraction of this spin, so a longer spin takes
        // longer instead of turning faster. At speed 50 a target of 720 degrees takes about 14.4
        // seconds. targetAngle must not be zero.
        progress += engine::Time::deltaTime() * rotationSpeed / targetAngle;
        const float angle = spinCurve.evaluate(progress) * targetAngle;
        // Counts down the degrees turned, whichever way the curve moves. One frame gives at most
        // one tick, and any degrees beyond it are dropped when the counter restarts.
        tickLeft -= std::abs(angle - previous);
        if (tickLeft <= 0) {
            if (SoundManager::SoundsOn() && rotationSource) rotationSource->play();
            tickLeft = angleToProduceSound;
        }
        previous = angle;
        // Built from the starting rotation each frame rather than added to the last one, so
        // rounding errors do not pile up.
        rotationRoot->setRotation(glm::angleAxis(glm::radians(angle), forward) * initialRotation);
        co_await engine::NextFrame{};
    } while (progress <= 1);

    const int count = static_cast<int>(items.size());
    // The index is -1 for a wheel without items, which skips the highlight but not the payout.
    const int index = count > 0 ? SectorIndex(engine::eulerFromQuat(initialRotation).z, targetAngle, count) : -1;
    if (SoundManager::SoundsOn()) onRotationComplete.invoke(name());
    playState(lanterns, "Win");

    engine::GameObject& segment = PrizeSegment();
    engine::Debug::log("================ The Player Win : " + segment.name() + "  // ================= From the spin wheel");
    SpinRewardedPanel->setActive(true);
    // The prize is the pointer's segment, not the computed item.
    const int prize = SpinArrowCollider::Prize(segment);
    {
        auto& store = engine().store();
        // Keeps the purse and the record of the win in one batch. The braces end it before the
        // highlight below starts waiting on frames.
        auto batch = store.batch();
        store.addInt(Consts::AvilableCoins, prize);
        store.setInt(SavedKeys::RewardedCoinFromSpin, prize);
    }

    if (index >= 0) {
        WheelItem& chosen = items[index];
        float elapsed = 0;
        while (elapsed <= itemScaleDuration) {
            // Grows from 1 to itemScaleAmount: with 1.1 over 0.25 seconds, the scale is 1.05 at
            // 0.125 seconds.
            setItemScale(chosen, 1 + (itemScaleAmount - 1) * engine::clamp01(elapsed / itemScaleDuration));
            elapsed += engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
        chosen.OnChoosen.invoke(name());
    }
    // Cleared at the end so that the next Spin() does not try to stop a finished routine.
    spinRoutine_ = {};
}

}  // namespace Prizmora
