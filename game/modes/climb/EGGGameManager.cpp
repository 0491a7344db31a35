/*
 * Runs a climb from its opening hint to a win or a loss. awake picks the goal, Jumped records the
 * best landing and the progress, and update watches the player's height against the finish line
 * and against that landing. Both of those, and the countdown of a timed climb, end in DecideEnd,
 * which weighs the goal and leads to Success or to the game over. gameOver keeps an ended climb
 * from ending twice, while lost_ lets update notice a continue and call Resume.
 */
#include "game/modes/climb/EGGGameManager.h"

#include <string>

#include <glm/gtx/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameStore.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalLevelManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/Tags.h"
#include "game/core/UIManager.h"
#include "game/modes/climb/Platform.h"
#include "game/modes/climb/TimerManager.h"
#include "game/presentation/SoundManager.h"
#include "game/shooting/NewBallController2.h"

LOBSHOT_REGISTER(EGGGameManager, "EGGGameManager")
    .field("title", &EGGGameManager::title)
    .field("diamondCount", &EGGGameManager::diamondCount)
    .field("finishLine", &EGGGameManager::finishLine)
    .field("player", &EGGGameManager::player)
    .field("progressIndicator", &EGGGameManager::progressIndicator)
    .field("progressBar", &EGGGameManager::progressBar)
    .field("backgroundOverlay", &EGGGameManager::backgroundOverlay)
    .field("backgroundAlphaSpeed", &EGGGameManager::backgroundAlphaSpeed)
    .field("backgroundParticles", &EGGGameManager::backgroundParticles)
    .field("confetti", &EGGGameManager::confetti)
    .field("leftCircle", &EGGGameManager::leftCircle)
    .field("rightCircle", &EGGGameManager::rightCircle)
    .field("leftText", &EGGGameManager::leftText)
    .field("rightText", &EGGGameManager::rightText)
    .field("rightBackground", &EGGGameManager::rightBackground)
    .field("levelDoneText", &EGGGameManager::levelDoneText)
    .field("DiamondTarget", &EGGGameManager::DiamondTarget)
    .field("totalHeight", &EGGGameManager::totalHeight)
    .field("RandomOption", &EGGGameManager::RandomOption)
    .field("SpeachBubble", &EGGGameManager::SpeachBubble)
    .field("hitEveryRacketText", &EGGGameManager::hitEveryRacketText)
    .field("HoldToRotateTextString", &EGGGameManager::HoldToRotateTextString)
    .field("Collect5BallsString", &EGGGameManager::Collect5BallsString)
    .field("Collect10BallsString", &EGGGameManager::Collect10BallsString)
    .field("HitAllracketsString", &EGGGameManager::HitAllracketsString)
    .field("plusEffect", &EGGGameManager::plusEffect)
    .method("DeactivateHitEveryRacketText", &EGGGameManager::DeactivateHitEveryRacketText)
    .check([](const EGGGameManager& m) -> std::string {
        if (!m.finishLine) return "a climb needs a finish line (finishLine)";
        if (!m.player) return "a climb needs its jumper (player)";
        // Jumped divides by this to get the progress.
        if (m.totalHeight <= 0) return "the tower height (totalHeight) must be at least 1, not " + std::to_string(m.totalHeight);
        if (m.RandomOption < 0 || m.RandomOption > 4) return "RandomOption must be 0 to 4, not " + std::to_string(m.RandomOption);
        return {};
    });

using Tolvan::ZovoDade::GameManager;
using Tolvan::ZovoDade::LevelManager;
using Tolvan::ZovoDade::UIManager;

namespace {

void setText(engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace

void EGGGameManager::awake() {
    // A manager that is already registered keeps its place.
    if (!inst()) inst() = this;
    // The tower is turned by the same finger that would aim a throw elsewhere.
    if (auto& aim = NewBallController2::inst()) aim->setEnabled(false);
    // The level number the player sees, as on the play screen's bar above it; the saved catalogue
    // id plus one ran a level ahead, and past the catalogue it is another number altogether.
    const int level = gameStore().getInt(SavedKeys::GlobalLevelCounter, 1);
    setText(leftText, std::to_string(level));
    setText(rightText, std::to_string(level + 1));

    const int uniqueLevels = LevelManager::inst() ? LevelManager::inst()->MaxUniqeLevels : 0;
    // Random goals begin past the unique levels: with 20 of them, level 21 is the first to draw
    // one. The flag stays set from the draw until Success clears it, so no second goal is drawn
    // before a win.
    if (GeneratedRandomObteon() || !LevelManager::inst() || gameStore().getInt(SavedKeys::GlobalLevelCounter, 1) <= uniqueLevels) {
        ShowSpeechBubble(HoldToRotateTextString);
        return;
    }
    DrawGoal();
}

void EGGGameManager::DrawGoal() {
    GeneratedRandomObteon() = true;
    RandomOption = engine::Random::Range(1, 5);
    engine::Debug::log("***********rand" + std::to_string(RandomOption));
    switch (RandomOption) {
        case 1:
            // The height is also the divisor of the progress in Jumped, so a goal with a height of
            // 50 fills the bar half as fast per landing as one with 25.
            totalHeight = 25;
            DiamondTarget = 5;
            ShowSpeechBubble(Collect5BallsString);
            break;
        case 2:
            totalHeight = 50;
            DiamondTarget = 10;
            ShowSpeechBubble(Collect10BallsString);
            break;
        case 3:
            totalHeight = 25;
            ShowSpeechBubble(HitAllracketsString);
            break;
        // Option 4, the timed climb, which keeps the height it was given in content.
        default:
            StartCountdown();
            break;
    }
}

void EGGGameManager::StartCountdown() {
    // The seconds have two digits throughout this range, so the text below can put them after
    // "00:" without padding.
    timerSeconds_ = engine::Random::Range(15, 25);
    if (auto* text = engine().findWithTag(Tags::TimerText)) TimerText = text;
    if (TimerText) {
        TimerText->setActive(true);
        if (auto* timer = TimerText->getComponent<TimerManager>()) {
            // The timer gets its length before it is started. The same number of seconds is used
            // for the delayed call below, which ends the climb even when there is no timer object
            // to show.
            timer->TotalTime = static_cast<float>(timerSeconds_);
            timer->StartTimerCase();
        }
    } else {
        engine::Debug::logError("EGGGameManager: the timed climb needs an object tagged \"TimerText\" with a TimerManager");
    }
    ShowSpeechBubble("Reach the top in 00:" + std::to_string(timerSeconds_) + " secodns");
    invoke(this, static_cast<float>(timerSeconds_), &EGGGameManager::EndGameByTimerOption, "EndGameByTimerOption");
}

void EGGGameManager::ShowSpeechBubble(const std::string& text) {
    // Level 7 with option 2 gives a key ending in L72. Only the last key is stored, so a bubble is
    // held back when the same level and option come up again straight after, even in a later
    // session.
    const std::string key = "SpeachPubleForOnce_L" + std::to_string(gameStore().getInt(SavedKeys::Level, 1)) + std::to_string(RandomOption);
    const std::string shown = gameStore().getString(SavedKeys::SpeachPubleForOnce, "");
    engine::Debug::log("SpeachPubleForOnce " + shown);
    engine::Debug::log("SpeachPubleForOnce key " + key);
    if (shown == key || !SpeachBubble) return;
    gameStore().setString(SavedKeys::SpeachPubleForOnce, key);
    SpeachBubble->setActive(true);
    // HideSpeechBubble shrinks the bubble to nothing, so the scale has to be restored before it
    // can be seen again.
    SpeachBubble->transform().setLocalScale(engine::Vec3(1));
    engine::Text* label = hitEveryRacketText ? hitEveryRacketText->getComponent<engine::Text>() : nullptr;
    // Without a label of its own the bubble uses the first text found below it, inactive ones
    // included.
    if (!label) label = SpeachBubble->getComponentInChildren<engine::Text>(true);
    if (label) label->setText(text);
}

void EGGGameManager::HideSpeechBubble() {
    if (!SpeachBubble || !SpeachBubble->activeInHierarchy()) return;
    // The callback holds its own reference to the bubble and not this manager, and tests it, as
    // the bubble may be gone when the second is over.
    engine::Tween::scale(SpeachBubble->transform(), 0.0f, 1.0f).setEase(engine::Ease::InOutBack).onComplete([bubble = SpeachBubble] {
        if (bubble) bubble->setActive(false);
    });
}

void EGGGameManager::DeactivateHitEveryRacketText() { ShowSpeechBubble(HoldToRotateTextString); }

void EGGGameManager::start() {
    // Cleared for each climb, because GoalMet compares these counts with the targets.
    DiamondCounterPicker() = 0;
    HittedRackets() = 0;
    Platform::ShowForOncec() = true;
    // Adding nothing still writes the saved total to the label.
    AddDiamonds(0, false);
    PlaceCourt();
    engine::guardSilent([&] {
        if (auto* sky = engine().findWithTag(Tags::SkyImage)) sky->setActive(false);
        GameManager::Instance()->backSky->setActive(true);
    });
}

void EGGGameManager::PlaceCourt() {
    auto* ground = engine().findWithTag(Tags::Ground);
    if (!ground) return;
    court = ground;
    const engine::Vec3 world = ground->transform().position();
    ground->transform().setLocalPosition(engine::Vec3(world.x, world.y, 6.3f));
}

void EGGGameManager::update() {
    // Only the first press of the climb dismisses the bubble.
    if (DisableDiscriptionForOnce && engine().input().getMouseButtonDown(0)) {
        DisableDiscriptionForOnce = false;
        HideSpeechBubble();
    }
    // A continue bought on the lose screen puts the game back to playing: the climb goes on.
    if (lost_ && GameManager::gameState() == GameManager::GameState::Playing) Resume();
    if (gameOver || !player || !finishLine) return;
    const float height = player->position().y;
    if (height > finishLine->position().y) {
        EndAfterTop(true);
        return;
    }
    // lastHeight is the best landing, not the last bounce, so the fall is measured from the
    // highest racket reached. Here the player is removed at once, while at the top it stays for
    // another 1.5 seconds.
    if (height < lastHeight - kFallDistance) {
        gameOver = true;
        DeactivatePlayer();
        DecideEnd(false);
        return;
    }
    // Jumped only sets the target; the overlay creeps up to it here. The last step may pass the
    // target slightly, and nothing here lowers the alpha again.
    if (backgroundOverlay && backgroundOverlay->color.a < backgroundAlpha)
        backgroundOverlay->setAlpha(backgroundOverlay->color.a + backgroundAlphaSpeed * engine::Time::deltaTime());
}

void EGGGameManager::EndAfterTop(bool success) {
    // Set before anything else, so that the next update does not end the climb a second time while
    // the player is still above the line.
    gameOver = true;
    invoke(this, 1.5f, &EGGGameManager::DeactivatePlayer, "DeactivatePlayer");
    DecideEnd(success);
}

void EGGGameManager::EndGameByTimerOption() {
    // The delayed call still arrives after a climb that ended early, and must not end it again.
    if (gameOver) return;
    EndAfterTop(player && finishLine && player->position().y > finishLine->position().y);
}

void EGGGameManager::DeactivatePlayer() {
    if (player) player->gameObject().setActive(false);
}

void EGGGameManager::Jumped(engine::Vec3 playerPos) {
    auto sound = SoundManager::inst();
    // A landing less than 0.2 above the best one is a repeat or a step down. It gets the other
    // sound and leaves the progress alone, so bouncing on one racket does not fill the bar.
    if (playerPos.y < lastHeight + 0.2f) {
        if (sound) sound->PlayJumpSound_EggUp(false);
        return;
    }
    if (sound) sound->PlayJumpSound_EggUp(true);
    currentHeight += 1;
    lastHeight = playerPos.y;
    // currentHeight counts new best landings, not distance. Ten of them with a totalHeight of 25
    // give p = 0.4, an overlay target of 0.28 and a particle rate of 1.6.
    const float p = static_cast<float>(currentHeight) / static_cast<float>(totalHeight);
    if (progressBar) progressBar->setFillAmount(p);
    backgroundAlpha = 0.7f * p;
    if (backgroundParticles) backgroundParticles->rateOverTime = 4 * p;
}

void EGGGameManager::HideTitle() {
    if (titleHidden) return;
    // Resume reads this too, to tell whether the progress indicator had been shown before the
    // loss.
    titleHidden = true;
    if (title) title->setTrigger("Hide");
    if (progressIndicator) progressIndicator->setActive(true);
}

void EGGGameManager::AddDiamonds(int count, bool /*showEmoji*/) {
    const int total = gameStore().getInt(SavedKeys::Diamonds, 0) + count;
    gameStore().setInt(SavedKeys::Diamonds, total);
    setText(diamondCount, std::to_string(total));
}

void EGGGameManager::CallPlusEffect(engine::Vec3 playerPos) {
    if (!plusEffect) return;
    auto& effect = engine().instantiate(plusEffect);
    effect.transform().setPosition(playerPos + engine::Vec3(0.7f, 0, 0));
}

// Says only whether the extra goal is fulfilled; reaching the top is judged by the callers of
// DecideEnd. Option 0 has no extra goal and is met at once.
bool EGGGameManager::GoalMet() const {
    switch (RandomOption) {
        case 1:
        case 2:
            return DiamondCounterPicker() >= DiamondTarget;
        // Every racket of the tower, the base included, may be green: at least the tower's height.
        case 3:
            return HittedRackets() >= totalHeight;
        case 4: {
            auto* timer = TimerText ? TimerText->getComponent<TimerManager>() : nullptr;
            // Without a timer there is nothing that could have run out, so the goal counts as met.
            return !timer || !timer->EndTimer;
        }
        default:
            return true;
    }
}

void EGGGameManager::DecideEnd(bool success) {
    if (progressIndicator) progressIndicator->setActive(false);
    // The top alone is not enough: with a target of 5 diamonds, arriving with 4 is a loss unless
    // the level is a bonus level.
    if (success && GoalMet()) {
        Success();
        return;
    }
    // A bonus level is won however it ends, even by a fall.
    if (LocalLevelManager::inst() && LocalLevelManager::inst()->isBonusLevel) {
        Success();
        return;
    }
    lost_ = true;
    GameManager::Instance()->GameOver();
}

// Called from update, which goes on to the height tests in the same frame. The player therefore
// has to be back above the fall limit when this returns, or the climb would be lost again right
// away.
void EGGGameManager::Resume() {
    lost_ = false;
    gameOver = false;
    engine::Transform* best = nullptr;
    for (auto* p : engine().findObjectsOfType<Platform>()) {
        const float y = p->transform().position().y;
        // Finds the highest platform no more than 0.5 above the best landing. With a best landing
        // at 4.2 and platforms at 3, 4 and 5, the limit is 4.7 and the one at 4 is taken.
        if (y <= lastHeight + 0.5f && (!best || y > best->position().y)) best = &p->transform();
    }
    if (!player || !best) return;
    // The racket of the best landing is turned back under the egg, which drops onto it again.
    engine::Vec3 at = player->position();
    const engine::Vec3 racket = best->rotation() * engine::Vec3(0, 0, 1);
    const engine::Vec3 egg = at - best->position();
    // Both directions are flattened to the ground plane, so the turn is about the vertical axis
    // and does not tilt the tower. They are normalised because glm::rotation expects unit vectors.
    // A racket facing +z with the egg towards +x gives a quarter turn.
    const engine::Quat turn =
        glm::rotation(glm::normalize(engine::Vec3(racket.x, 0, racket.z)), glm::normalize(engine::Vec3(egg.x, 0, egg.z)));
    // Multiplied from the left, the turn applies in world space, on top of the rotation the tower
    // already has. The platform is carried along as its child.
    if (engine::Transform* tower = best->parent()) tower->setRotation(turn * tower->rotation());
    at.y = best->position().y + 1;
    player->gameObject().setActive(true);
    player->setPosition(at);
    // Drops the speed gathered in the fall, so the egg starts again from rest.
    if (auto* body = player->gameObject().getComponent<engine::Rigidbody>()) body->setVelocity(engine::Vec3(0));
    // DecideEnd hid the indicator; it returns only if HideTitle had already brought it up.
    if (progressIndicator && titleHidden) progressIndicator->setActive(true);
}

void EGGGameManager::Success() {
    // Lets a later climb draw a new goal.
    GeneratedRandomObteon() = false;
    if (confetti) confetti->play();
    if (rightCircle && leftCircle) rightCircle->color = leftCircle->color;
    if (rightBackground) rightBackground->setActive(true);
    if (levelDoneText) levelDoneText->setTrigger("Show");
    if (auto sound = SoundManager::inst()) {
        sound->PlayWinlevelSound();
        sound->PlayReferee_WhistleSound();
    }
    // The next level is saved at once, before the win panel: a win on level 7 stores 8. wonLevel_
    // keeps the same number so that it can be written again on pause or quit.
    const int next = gameStore().getInt(SavedKeys::Level, 1) + 1;
    gameStore().setInt(SavedKeys::Level, next);
    wonLevel_ = next;
    engine::Debug::log("Current level2" + std::to_string(next));
    UIManager::inst()->OnGameWin();
}

// The level manager stores its own level when the game pauses or quits; a climb that was won has
// already saved the next one, which must not be lost if the game closes on its win panel.
void EGGGameManager::KeepSavedLevel() {
    // Without a win in this climb wonLevel_ is not above zero, and the saved level is left as it
    // is.
    if (wonLevel_ > 0) gameStore().setInt(SavedKeys::Level, wonLevel_);
}

void EGGGameManager::onApplicationPause(bool paused) {
    // Writes on the way into a pause, not on the way back.
    if (paused) KeepSavedLevel();
}

void EGGGameManager::onApplicationQuit() { KeepSavedLevel(); }
