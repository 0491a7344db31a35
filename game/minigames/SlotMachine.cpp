/*
 * Runs one draw of a prize drum as a single routine that lasts from the press until the reveal
 * window is closed. Engage starts Engagement, which takes gravity off the balls gathered by start,
 * pushes them about while Rattle makes noise beside it, gives gravity back and drops the chosen
 * picture. The window's callback then ends the wait, and the picture is put away for the next
 * draw. A press while that routine still runs is ignored, so two draws never share the saved
 * gravity.
 */
#include "game/minigames/SlotMachine.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/RewardWindow.h"

namespace Prizmora {

static const bool kSlotOptionRegistered = [] {
    engine::registerStruct<SlotMachine::Option>().field("Visuals", &SlotMachine::Option::Visuals);
    return true;
}();

LOBSHOT_REGISTER(SlotMachine, "Prizmora.SlotMachine")
    .field("onRewardDroppedOff", &SlotMachine::onRewardDroppedOff)
    .field("options", &SlotMachine::options)
    .field("shufflesCount", &SlotMachine::shufflesCount)
    .field("shufflesInterval", &SlotMachine::shufflesInterval)
    .field("minShuffleSpeed", &SlotMachine::minShuffleSpeed)
    .field("maxShuffleSpeed", &SlotMachine::maxShuffleSpeed)
    .field("powerOverIteration", &SlotMachine::powerOverIteration)
    .field("dropAnimationCurve", &SlotMachine::dropAnimationCurve)
    .field("dropSpeed", &SlotMachine::dropSpeed)
    .field("startDropPosition", &SlotMachine::startDropPosition)
    .field("endDropPosition", &SlotMachine::endDropPosition)
    .field("shadow", &SlotMachine::shadow)
    .field("shadowAlphaOverDrop", &SlotMachine::shadowAlphaOverDrop)
    .field("rewardWindow", &SlotMachine::rewardWindow)
    .field("shuffleSource", &SlotMachine::shuffleSource)
    .field("hitSound", &SlotMachine::hitSound)
    .field("minShuffleInterval", &SlotMachine::minShuffleInterval)
    .field("maxShuffleInterval", &SlotMachine::maxShuffleInterval)
    .field("minShufflePitch", &SlotMachine::minShufflePitch)
    .field("maxShufflePitch", &SlotMachine::maxShufflePitch)
    .method("Engage", &SlotMachine::Engage)
    .check([](const SlotMachine& m) -> std::string {
        if (m.options.empty()) return "a prize drum needs at least one option";
        for (const auto& o : m.options)
            if (!o.Visuals) return "every option of a prize drum needs its Visuals";
        // Engagement uses these and the window without testing them, so a missing one has to be
        // refused here.
        if (!m.startDropPosition || !m.endDropPosition) return "a prize drum needs its startDropPosition and endDropPosition";
        if (!m.rewardWindow) return "a prize drum needs its rewardWindow";
        // The drop adds deltaTime times dropSpeed until it reaches 1, so at zero or below it would
        // never end.
        if (m.dropSpeed <= 0) return "dropSpeed must be above 0";
        return {};
    });

void SlotMachine::start() {
    balls.clear();
    for (auto* body : gameObject().getComponentsInChildren<engine::Rigidbody2D>()) balls.emplace_back(body);
    hideOptions();
    setShadowAlpha(0);
}

void SlotMachine::hideOptions() {
    for (auto& o : options)
        if (o.Visuals) o.Visuals->gameObject().setActive(false);
}

void SlotMachine::setShadowAlpha(float a) {
    if (shadow) shadow->color.a = a;
}

void SlotMachine::Engage() {
    if (engagement_.running()) return;
    engagement_ = startRoutine(Engagement());
}

// Never ends by itself: whoever starts it has to keep the handle and stop it.
engine::Routine SlotMachine::Rattle() {
    for (;;) {
        if (shuffleSource) {
            shuffleSource->pitch = engine::Random::Range(minShufflePitch, maxShufflePitch);
            shuffleSource->playOneShot(hitSound);
        }
        co_await engine::WaitSeconds{engine::Random::Range(minShuffleInterval, maxShuffleInterval)};
    }
}

engine::Routine SlotMachine::Engagement() {
    setShadowAlpha(0);
    hideOptions();
    gravityByBody.clear();
    for (auto& ball : balls) {
        if (!ball) continue;
        gravityByBody[ball.get()] = ball->gravityScale();
        ball->setGravityScale(0);
    }
    auto rattle = startRoutine(Rattle());
    for (int i = 0; i < shufflesCount; ++i) {
        // The ratio starts at 0 and stays below 1: five shuffles read the curve at 0, 0.2, 0.4,
        // 0.6 and 0.8. With a count of 0 the division is never reached.
        const float power = powerOverIteration.evaluate(static_cast<float>(i) / static_cast<float>(shufflesCount));
        for (auto& ball : balls) {
            if (!ball || ball->bodyType() == engine::RigidbodyType2D::Static) continue;
            engine::Vec2 dir = engine::Random::insideUnitCircle();
            // A random vector close to zero has no direction, and normalising it could give NaN,
            // so it becomes a push straight up.
            dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : engine::Vec2(0, 1);
            ball->setVelocity(ball->velocity() + dir * engine::Random::Range(minShuffleSpeed, maxShuffleSpeed) * power);
        }
        co_await engine::WaitSeconds{shufflesInterval};
    }
    stopRoutine(rattle);

    // The upper bound must be exclusive, since size() is one past the last index.
    const int chosen = engine::Random::Range(0, static_cast<int>(options.size()));
    auto& picture = *options[static_cast<std::size_t>(chosen)].Visuals;
    picture.gameObject().setActive(true);
    // Kept in local space, while the drop moves the picture in world space; the end of the routine
    // puts it back.
    const engine::Vec3 home = picture.localPosition();
    if (onOptionChosen) onOptionChosen(chosen);

    for (auto& ball : balls)
        if (ball) {
            auto saved = gravityByBody.find(ball.get());
            if (saved != gravityByBody.end()) ball->setGravityScale(saved->second);
        }

    const engine::Vec3 from = startDropPosition->position(), to = endDropPosition->position();
    float p = 0;
    do {
        // At a dropSpeed of 2 the fall takes half a second. p may pass 1 on the last step, which
        // is still drawn, so the curve is read at its end before the loop stops.
        p += engine::Time::deltaTime() * dropSpeed;
        const float c = dropAnimationCurve.evaluate(p);
        picture.setPosition(from + (to - from) * engine::clamp01(c));
        // The shadow follows the curve's value c rather than the time p, and gets it unclamped,
        // unlike the position.
        setShadowAlpha(shadowAlphaOverDrop.evaluate(c));
        co_await engine::NextFrame{};
    } while (p < 1);

    setShadowAlpha(0);
    onRewardDroppedOff.invoke(gameObject().name());

    // Shared: the window may be closed after this routine has gone with its object. Polled, as
    // the compiler mishandles a lambda temporary inside co_await.
    auto closed = std::make_shared<bool>(false);
    rewardWindow->ShowReward(picture.gameObject(), [closed] { *closed = true; });
    while (!*closed) co_await engine::NextFrame{};

    const engine::Vec3 scale = picture.localScale();
    picture.setLocalScale(engine::Vec3(0));
    co_await engine::NextFrame{};
    picture.setLocalScale(scale);
    // Hidden before it moves home, so the jump back is not seen.
    picture.gameObject().setActive(false);
    picture.setLocalPosition(home);
}

}  // namespace Prizmora
