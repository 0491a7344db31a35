/*
 * Keeps a row of icons lit or unlit by switching the sprite name on each slot's Image. Set changes
 * both the kept flag and the picture, while Show changes the picture alone, so the flags can
 * differ from what is on screen. ActivateBalls goes by the flags to find where lighting goes on.
 */
#include "game/core/AvilableBallsManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/core/SavedKeys.h"

LOBSHOT_REGISTER(AvilableBallsManager, "AvilableBallsManager")
    .field("ActiveedBallSprite", &AvilableBallsManager::ActiveedBallSprite)
    .field("DisabledBallSprite", &AvilableBallsManager::DisabledBallSprite)
    .field("Balls", &AvilableBallsManager::Balls)
    .field("ballsCounter", &AvilableBallsManager::ballsCounter);

void AvilableBallsManager::awake() {
    if (!inst()) inst() = this;
    isKeyActive.resize(Balls.size(), false);
}

void AvilableBallsManager::Show(int slot, bool active) {
    if (slot < 0 || slot >= slots() || !Balls[slot]) return;
    if (auto* image = Balls[slot]->getComponent<engine::Image>()) image->sprite = active ? ActiveedBallSprite : DisabledBallSprite;
}

void AvilableBallsManager::Set(int slot, bool active) {
    if (slot < 0 || slot >= slots()) return;
    // Set may run before awake or after Balls has grown; an index past the flags would be
    // undefined behaviour.
    if (isKeyActive.size() < Balls.size()) isKeyActive.resize(Balls.size(), false);
    isKeyActive[slot] = active;
    Show(slot, active);
}

// The index itself stays lit: with five slots, 2 lights 0 to 2 and unlights 3 and 4, and -1
// unlights the whole row.
void AvilableBallsManager::DeactiveteBalls(int index) {
    for (int i = 0; i < slots(); ++i) Set(i, i <= index);
}

// Works once per component. With flags 1, 1, 0, 0, 0 and balls at 2, the scan stops at slot 2,
// then slots 2 and 3 light up. A count too large for the row stops at its end.
void AvilableBallsManager::ActivateBalls(int balls) {
    if (!forOnce) return;
    forOnce = false;
    if (isKeyActive.size() < Balls.size()) isKeyActive.resize(Balls.size(), false);
    int i = 0;
    while (i < slots() && isKeyActive[i]) ++i;
    for (int n = 0; n < balls && i < slots(); ++n, ++i) Set(i, true);
}

void AvilableBallsManager::ActivateBallNumber(int n) { Show(n, true); }

void AvilableBallsManager::DeactivateAllBalls() {
    for (int i = 0; i < slots(); ++i) Show(i, false);
}

void AvilableBallsManager::DeActivateBalls() {
    const int old = ballsCounter;
    ballsCounter -= 1;
    Show(ballsCounter, false);
    if (old >= slots()) ResetKeys();
}

void AvilableBallsManager::ResetKeys() {
    engine().store().setInt(SavedKeys::ActivatedBalls, 0);
    for (int i = 0; i < slots(); ++i) Set(i, true);
}

void AvilableBallsManager::LoadActiveKeys() {
    for (int i = 0; i < ballsCounter && i < slots(); ++i) Show(i, true);
}
