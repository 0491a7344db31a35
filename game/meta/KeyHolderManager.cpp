/*
 * Keeps the row of key icons in step with a key count held in the game store. awake() registers
 * one holder and the hook that empties it on the way to the locker room; start() relights what was
 * saved. ActivateKey() stores a key first through StoreKey(), then lights the icon at the index it
 * returns, so the saved count leads and the icons follow.
 */
#include "game/meta/KeyHolderManager.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/GameStore.h"
#include "game/core/SavedKeys.h"

LOBSHOT_REGISTER(KeyHolderManager, "KeyHolderManager")
    .field("ActiveedKeySprite", &KeyHolderManager::ActiveedKeySprite)
    .field("DisabledKeySprite", &KeyHolderManager::DisabledKeySprite)
    .field("Keys", &KeyHolderManager::Keys)
    .field("ConffitteUI", &KeyHolderManager::ConffitteUI);

using Tolvan::ZovoDade::GameManager;

void KeyHolderManager::awake() {
    if (inst()) return;
    inst() = this;
    isKeyActive.assign(Keys.size(), false);
    GameManager::toLockerSceneHook() = [] {
        if (auto holder = inst()) holder->ToLockerScene();
    };
    engine::guard("KeyHolderManager ConffitteUI", [&] { ConffitteUI->setActive(false); });
}

void KeyHolderManager::onDestroy() {
    // Only the registered holder clears the hook; a second one going away must leave the first
    // one's hook in place.
    if (inst().get() != this) return;
    inst() = nullptr;
    GameManager::toLockerSceneHook() = nullptr;
}

void KeyHolderManager::start() {
    DoScaleAnimation(0, 0.005f, 0);
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size;
    // the loop also stops at the last icon.
    const auto lit = static_cast<std::size_t>(std::max(0, gameStore().getInt(SavedKeys::ActivatedKey, 0)));
    for (std::size_t i = 0; i < std::min(lit, Keys.size()); ++i) setIcon(i, true);
}

void KeyHolderManager::setIcon(std::size_t index, bool lit) {
    if (index >= Keys.size()) return;
    isKeyActive[index] = lit;
    engine::guard("KeyHolderManager icon",
                  [&] { Keys[index]->getComponent<engine::Image>()->sprite = lit ? ActiveedKeySprite : DisabledKeySprite; });
}

int KeyHolderManager::StoreKey(std::size_t capacity) {
    const int n = gameStore().getInt(SavedKeys::ActivatedKey, 0);
    // A full holder (or a count out of range) takes no more keys.
    if (n < 0 || static_cast<std::size_t>(n) >= capacity) return -1;
    // The old count is the index of the next icon: with capacity 3 and 2 keys saved, 3 is stored,
    // the locker room is marked ready and 2 is returned; the next call returns -1.
    gameStore().setInt(SavedKeys::ActivatedKey, n + 1);
    if (static_cast<std::size_t>(n) + 1 >= capacity) gameStore().setString(SavedKeys::IsLockerSceneReady, "true");
    return n;
}

void KeyHolderManager::ActivateKey() {
    const int n = StoreKey(Keys.size());
    if (n < 0) return;
    DoScaleAnimation(1, 1, 0);
    setIcon(static_cast<std::size_t>(n), true);
    if (static_cast<std::size_t>(n) + 1 >= Keys.size())
        engine::guard("KeyHolderManager ConffitteUI", [&] { ConffitteUI->setActive(true); });
    // The shrink waits two seconds, so it begins one second after the one-second growth has ended.
    DoScaleAnimation(0, 0.5f, 2);
}

void KeyHolderManager::ToLockerScene() {
    engine::guard("KeyHolderManager ConffitteUI", [&] { ConffitteUI->setActive(false); });
    ResetKeys();
}

void KeyHolderManager::ResetKeys() {
    gameStore().setInt(SavedKeys::ActivatedKey, 0);
    for (std::size_t i = 0; i < Keys.size(); ++i) setIcon(i, false);
}

void KeyHolderManager::DoScaleAnimation(float endValue, float duration, float delay) {
    engine::Tween::scale(transform(), endValue, duration).setEase(engine::Ease::InOutBack).setDelay(delay);
}
