/*
 * Handles the winged ball's press and its reward. A press shrinks the ball and flies it away; when
 * the flight ends, it either asks for a rewarded video or, without ads, adds one ball directly.
 * AddBonusBalls is the video's payout, reached through the binding BallManager makes in awake, and
 * it needs no winged ball to exist.
 */
#include "game/core/BonusBalls.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "game/core/BallManager.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/services/AdsManager.h"

LOBSHOT_REGISTER(BonusBalls, "BonusBalls")
    .field("SpeedOfMove", &BonusBalls::SpeedOfMove)
    .method("BonusBall_addWithoutAds", &BonusBalls::BonusBall_addWithoutAds);

using Tolvan::ZovoDade::BallManager;
using Tolvan::ZovoDade::GameManager;
using Tolvan::ZovoDade::UIManager;

void BonusBalls::awake() { ins() = this; }

void BonusBalls::onPointerDown(const engine::PointerEvent&) { FlyOff(true); }

void BonusBalls::FlyOff(bool withVideo) {
    // One press, one request.
    if (pressed_) return;
    // Not cleared again, so each winged ball flies and pays at most once, whichever way it was
    // started.
    pressed_ = true;
    engine::Tween::scale(transform(), 0.0f, SpeedOfMove);
    engine::Tween::move(transform(), {kFlyTo[0], kFlyTo[1], kFlyTo[2]}, SpeedOfMove).onComplete([this, withVideo] {
        if (withVideo) {
            engine::guard("AdsManager.ins.ShowRewardedAd", [] { AdsManager::ins()->ShowRewardedAd(RewardType::AddBallsBonus_WingedBall); });
        } else if (auto balls = BallManager::inst()) {
            balls->AddBalls(1);
        }
        engine().destroy(gameObject(), 1.0f);
    });
}

void BonusBalls::BonusBall_addWithoutAds() { FlyOff(false); }

void BonusBalls::AddBonusBalls() {
    auto ui = UIManager::inst();
    engine::Debug::log("AddBonusBalls() ");
    engine::Debug::log(std::string("AddBonusBalls() UIManager.inst.gameOverUI.activeSelf") +
                       (ui && ui->gameOverUI && ui->gameOverUI->activeSelf() ? "True" : "False"));
    auto& game = *GameManager::Instance();
    game.BacktoGame();
    engine::Debug::log("AddBonusBalls() else");
    auto& balls = *BallManager::inst();
    // Must come before SpawnBall, which with no spares would start the end-of-level check instead.
    // From 0 spares this gives 2, and the spawn leaves 1 with the label at 2.
    balls.AddBalls(2);
    balls.SpawnBall();
    if (ui) ui->OnGameReturned();
    game.BacktoGame();
    // SpawnBall returns before touching the label when a ready ball is at the spot, so the two
    // added balls would not show without this.
    balls.UpdateBallCounter();
}
