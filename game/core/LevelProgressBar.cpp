#include "game/core/LevelProgressBar.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/core/SavedKeys.h"

LOBSHOT_REGISTER(LevelProgressBar, "LevelProgressBar")
    .field("currentLevelNumber", &LevelProgressBar::currentLevelNumber)
    .field("nextLevelNumber", &LevelProgressBar::nextLevelNumber)
    .field("filledSlider", &LevelProgressBar::filledSlider)
    .method("SetLevelSilder", &LevelProgressBar::SetLevelSilder);

// The saved numbers at once: the level itself only starts with the next frame, and until then
// the bar would show the scene's placeholders.
void LevelProgressBar::awake() {
    if (!currentLevelNumber || !nextLevelNumber) return;
    const int n = engine().store().getInt(SavedKeys::GlobalLevelCounter, 1);
    SetCurrentLevelNumber(n);
    SetNextLevelNumber(engine::saturatingAdd(n, 1));
}

void LevelProgressBar::start() { filledSlider->setFillAmount(0); }

void LevelProgressBar::SetCurrentLevelNumber(int number) { currentLevelNumber->setText(std::to_string(number)); }

void LevelProgressBar::SetNextLevelNumber(int number) { nextLevelNumber->setText(std::to_string(number)); }

void LevelProgressBar::SetLevelSilder() {
    ++cupScored;
    const int cups = Tolvan::ZovoDade::LevelManager::inst()->StartingLevelCubs;
    // A level that started without cups has nothing left to fill towards: show it full.
    filledSlider->setFillAmount(cups > 0 ? static_cast<float>(cupScored) / static_cast<float>(cups) : 1.0f);
}
