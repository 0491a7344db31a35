/*
 * Runs the supply of balls in a level. StartLevel sets the counts, fills the basket row and puts
 * the first ball at the spot. SpawnBall then takes one spare, makes the next ball and hands it
 * over, or sets a delayed end-of-level check when no spares are left. ballCounter holds the spares
 * and BallsTextCounter the number for the label, which shows a change only once UpdateBallCounter
 * runs. On levels with a colour sequence, SetFlagColoredBallsLevel tags and paints the new ball,
 * and MultiColorCounter carries the place in the sequence from ball to ball.
 */
#include "game/core/BallManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/BallHolderValues.h"
#include "game/core/BasketManager.h"
#include "game/core/BonusBalls.h"
#include "game/core/Consts.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelServices.h"
#include "game/core/SetUpLoadedLevel.h"
#include "game/core/Tags.h"
#include "game/core/UIManager.h"
#include "game/services/RewardTargets.h"

namespace Tolvan::ZovoDade {

LOBSHOT_REGISTER(BallManager, "Tolvan.ZovoDade.BallManager")
    .field("ballPrefab", &BallManager::ballPrefab)
    .field("basketManager", &BallManager::basketManager)
    .field("startPosTransform", &BallManager::startPosTransform)
    .field("ballCounterText", &BallManager::ballCounterText)
    .field("ScaredBallsText", &BallManager::ScaredBallsText)
    .field("TostText", &BallManager::TostText)
    .field("normalSize", &BallManager::normalSize)
    .field("nextBallDelay", &BallManager::nextBallDelay)
    .field("lastBallDelay", &BallManager::lastBallDelay)
    .field("BallsTextCounter", &BallManager::BallsTextCounter);

void BallManager::awake() {
    if (!inst()) inst() = this;
    // Read once: moving the transform later does not move the launch spot. Without a transform,
    // startPos keeps its own value.
    if (startPosTransform) startPos = startPosTransform->position();
    if (ScaredBallsText) ScaredBallsText->setText(std::to_string(engine().store().getInt(Consts::ScoredBalls, 0)));
    auto& rewards = RewardTargets::current();
    rewards.addBalls.bind(*this, &BallManager::AddBalls);
    rewards.spawnBall.bind(*this, &BallManager::SpawnBall);
    rewards.updateBallCounter.bind(*this, &BallManager::UpdateBallCounter);
    // The winged ball is gone long before its video pays; the supply takes the reward for it.
    rewards.addBonusBalls.bind(*this, [](BallManager&) { BonusBalls::AddBonusBalls(); });
}

void BallManager::start() { SetBasketTags(); }

void BallManager::setBallCounter(int value) {
    ballCounter = value;
    UpdateBallCounter();
}

void BallManager::StartLevel(int balls) {
    // The label counts throws: the ball at the spot and the supply behind it.
    BallsTextCounter = balls + 1;
    // Writes the label too, so BallsTextCounter has to be set by now. With 5 balls the label reads
    // 6: 5 spares and the one at the spot.
    setBallCounter(balls);
    if (ball) engine().destroy(*ball);
    if (basketManager) basketManager->SpawnBallsOnStart(ballCounter);
    // Not taken from ballCounter: N balls allow N + 1 throws.
    ball = engine().instantiate(ballPrefab, startPos, engine::Quat(1, 0, 0, 0));
    SetFlagColoredBallsLevel();
}

bool BallManager::WinScreenActive() {
    auto ui = UIManager::inst();
    return ui && ui->gameWinUI && ui->gameWinUI->activeSelf();
}

void BallManager::SpawnBall() {
    LevelServices::call(LevelServices::clearBasketMarker(), nullptr);
    // No spares left. With the win screen up and no object tagged Ball, nothing more happens;
    // otherwise ShowEndLevelUI runs 3 seconds later and decides by the state at that time.
    if (ballCounter <= 0) {
        BallsTextCounter = 0;
        UpdateBallCounter();
        if (!engine().findWithTag(Tags::Ball) && WinScreenActive()) return;
        invoke(this, 3.0f, &BallManager::ShowEndLevelUI, "ShowEndLevelUI");
        return;
    }
    if (ball) {
        auto* holder = ball->getComponent<BallHolderValues>();
        // A ball still ready has not been thrown, so the spot is taken and no spare may be used
        // up.
        if (holder && holder->isReady) {
            engine::Debug::log("9-- " + std::to_string(ballCounter));
            return;
        }
    }
    // Lowered before RemoveBall, which reads ballCounter to decide whether the row needs another
    // ball. From 3 spares this leaves 2, and the label shows 3.
    ballCounter -= 1;
    // Set, not counted down: after a continue the spot was empty, and no throw was used up.
    BallsTextCounter = ballCounter + 1;
    UpdateBallCounter();
    if (LevelManager::inst()) LevelManager::inst()->InstantiateBonusBallsRewardedVideos(ballCounter);
    if (basketManager) basketManager->RemoveBall();
    auto& fresh = engine().instantiate(ballPrefab, startPos, engine::Quat(1, 0, 0, 0));
    ball = fresh;
    SetFlagColoredBallsLevel();
    LevelServices::call(LevelServices::handOverBall(), "SetBallManager", fresh);
}

void BallManager::ShowEndLevelUI() {
    // Looked at again now: a win or more balls within the wait saves the level.
    if (WinScreenActive() || !inst() || inst()->ballCounter > 0) return;
    GameManager::Instance()->GameOver();
}

// Changes the numbers only: no ball is spawned, and the label keeps its old text until
// UpdateBallCounter is called.
void BallManager::AddBalls(int balls) {
    ballCounter += balls;
    BallsTextCounter += balls;
    engine::Debug::log("ballCounter" + std::to_string(ballCounter));
    engine::Debug::log("BallsTextCounter" + std::to_string(BallsTextCounter));
    engine::Debug::log("ballsballs ballsballs Counter" + std::to_string(balls));
}

void BallManager::UpdateBallCounter() {
    if (ballCounterText) ballCounterText->setText(std::to_string(BallsTextCounter));
}

void BallManager::ChangeScoreText() {
    auto& store = engine().store();
    // The store is updated before the label is looked at, so a score counts even when there is no
    // label.
    const int scored = store.addInt(Consts::ScoredBalls, 1);
    if (!ScaredBallsText) return;
    ScaredBallsText->setText(std::to_string(scored));
    ScorePop(*ScaredBallsText);
}

void BallManager::ScorePop(engine::Text& label) {
    const engine::Color green(0, 1, 0, 1);
    engine::Tween::color(label, green, 0.01f);
    // The label may be destroyed during the 0.6 seconds of growth, so the callback holds a Ref it
    // can test instead of the plain reference.
    engine::Ref<engine::Text> ref(label);
    engine::Tween::scale(label.transform(), 1.6f, 0.6f).setEase(engine::Ease::InOutBack).onComplete([ref] {
        if (!ref) return;
        engine::Tween::scale(ref->transform(), 1.0f, 0.6f).setEase(engine::Ease::OutBack);
        engine::Tween::color(*ref, engine::Color::white(), 0.01f);
    });
}

void BallManager::SetBasketTags() {
    auto* s = SetUpLoadedLevel::active();
    if (!s) return;
    // Basket k gets colour number k, the same numbering that balls get from their index in
    // BallsUsed. Each basket has its own guard call, as at() throws for an index past the end.
    for (int k = 0; k < s->MaxLevelInLevel; ++k) engine::guardSilent([&] { s->GoalBaskets.at(k)->setTag(Tags::colored(Tags::Basket, k)); });
}

namespace {
// The mesh changes only on levels with IsBallFlags set, the material on others as well.
void paint(engine::GameObject& ball, const SetUpLoadedLevel& s, int i) {
    auto* r = ball.getComponent<engine::MeshRenderer>();
    if (!r) return;
    // A sequence longer than its materials or meshes keeps the ball's own look for the rest.
    if (s.IsBallFlags && i < static_cast<int>(s.MeshBallFlags.size())) r->setMesh(s.MeshBallFlags[i]);
    if (i < static_cast<int>(s.ColoredMaterials.size())) r->setSharedMaterial(s.ColoredMaterials[i]);
}
}  // namespace

void BallManager::SetFlagColoredBallsLevel() {
    auto* s = SetUpLoadedLevel::active();
    // A MaxLevelInLevel of zero would make the remainder that picks the starting entry undefined.
    if (!s || !ball || s->MaxLevelInLevel <= 0) return;
    const int colours = static_cast<int>(s->ColoredMaterials.size());
    // Wraps at the number of materials, and just counts up when there are none, as a remainder by
    // zero is undefined.
    auto bump = [&] { MultiColorCounter = colours > 0 ? (MultiColorCounter + 1) % colours : MultiColorCounter + 1; };
    const bool allThreeIn = s->MaxLevelInLevel == 3 && s->firstBallIn && s->secondBallIn && s->thiredBallIn;
    const bool bothIn = s->MaxLevelInLevel == 2 && s->firstBallIn && s->secondBallIn;
    const int length = static_cast<int>(s->BallsUsed.size());

    // With MaxLevelInLevel, materials and entries all 3 and the counter at 2, the ball takes entry
    // 2 and the counter wraps to 0 for the next ball. If entry 1 is a placeholder and the counter
    // is 1, the search moves both on to 2 and uses that entry.
    int i = MultiColorCounter % s->MaxLevelInLevel;
    for (int placeholders = 0; i < length;) {
        const auto& entry = s->BallsUsed[i];
        // An empty entry counts as a placeholder, just like one tagged DummyBallColored.
        const bool real = entry && entry->tag() != Tags::DummyBallColored;
        if (real) {
            ball->setTag(Tags::colored(Tags::Ball, i));
            paint(*ball, *s, i);
            if (allThreeIn) {
                MultiColorCounter += 1;
            } else if (bothIn) {
                MultiColorCounter += 1;
                engine().destroy(*ball);
            } else {
                bump();
            }
            return;
        }
        if (allThreeIn) {
            paint(*ball, *s, i);
            MultiColorCounter += 1;
            engine().destroy(*ball);
            i += 1;
        } else if (bothIn) {
            MultiColorCounter += 1;
            i += 1;
        } else {
            // A whole pass without a real colour entry ends the search.
            if (++placeholders >= length) return;
            i = (i + 1) % length;
            bump();
        }
    }
}

}  // namespace Tolvan::ZovoDade
