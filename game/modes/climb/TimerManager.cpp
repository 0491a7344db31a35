/*
 * Runs one of two countdowns on the same text and the same Tick. A climb starts its own through
 * StartTimerCase; otherwise a level that ends by time gets one a second after start. Running out
 * wins the level in the second case, while the climb's countdown just raises EndTimer and stops.
 * running_ keeps the level's countdown from starting over a climb's.
 */
#include "game/modes/climb/TimerManager.h"

#include <cmath>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LocalLevelManager.h"
#include "game/core/UIManager.h"
#include "game/modes/climb/EGGGameManager.h"

LOBSHOT_REGISTER(TimerManager, "TimerManager")
    .field("TotalTime", &TimerManager::TotalTime)
    .field("TimerText", &TimerManager::TimerText)
    .method("StartTimerCase", &TimerManager::StartTimerCase);

using Tolvan::ZovoDade::GameManager;
using Tolvan::ZovoDade::UIManager;

namespace {
const engine::Color kClear(1, 1, 1, 0);
const engine::Color kGreen(0.2f, 0.85f, 0.3f, 1);
const engine::Color kRed(0.95f, 0.2f, 0.2f, 1);
}  // namespace

std::string TimerManager::Format(float remaining) {
    // The fraction is cut, not rounded: 42.7 shows as 00:42.
    const int whole = static_cast<int>(std::trunc(remaining)) % 60;
    return "00:" + std::to_string(whole);
}

void TimerManager::awake() {
    if (!TimerText) TimerText = getComponent<engine::Text>();
}

void TimerManager::start() {
    // A climb may have started its countdown already, while its level was being built.
    if (running_) return;
    // The text stays transparent until a countdown begins, and for good if none does.
    if (TimerText) TimerText->color = kClear;
    invoke(this, 1.0f, &TimerManager::ShowLevelTimer, "ShowLevelTimer");
}

void TimerManager::ShowLevelTimer() {
    auto& settings = LocalLevelManager::inst();
    // Conditions are checked after the delay, since a climb may have begun meanwhile. A climb
    // manager alone is enough to keep the level's countdown away.
    if (running_ || EGGGameManager::inst() || !settings || !settings->isEndWithTimer) return;
    TotalTime = settings->EndAfterSeconds;
    Show();
    invokeRepeating(this, 0, kTick, &TimerManager::StartTimer, "StartTimer");
}

void TimerManager::StartTimerCase() {
    // TotalTime must be set before this call; left at 0, the first tick already ends the
    // countdown.
    Show();
    invokeRepeating(this, 0, kTick, &TimerManager::EGG_UP_StartTimer, "EGG_UP_StartTimer");
}

void TimerManager::Show() {
    running_ = true;
    if (TimerText) TimerText->color = engine::Color::white();
    Pulse(kGreen);
}

bool TimerManager::Tick(const char* name) {
    if (TimerText) TimerText->color = engine::Color::white();
    // Time is counted in ticks of 0.1, so kTick must also be the repeat interval.
    TimeFromStart += kTick;
    const float remaining = TotalTime - TimeFromStart;
    if (TimerText) TimerText->setText(Format(remaining));
    EndTimer = false;
    // for_once limits the red warning to a single pulse; otherwise each tick of the last five
    // seconds would start another.
    if (remaining > 0 && remaining <= kWarnBelow && for_once) {
        for_once = false;
        Pulse(kRed);
    }
    if (TimeFromStart <= TotalTime) return false;
    EndTimer = true;
    if (TimerText) TimerText->setText("00: 00");
    // The name must match the one given to invokeRepeating, or the ticking goes on.
    cancelInvoke(name);
    return true;
}

void TimerManager::EGG_UP_StartTimer() { Tick("EGG_UP_StartTimer"); }

void TimerManager::StartTimer() {
    if (!Tick("StartTimer")) return;
    // The level's own delayed win may have come first; a second would open the win screen twice.
    if (UIManager::inst() && UIManager::inst()->gameWinUI && UIManager::inst()->gameWinUI->activeSelf()) return;
    if (GameManager::gameState() == GameManager::GameState::Win) return;
    if (auto& settings = LocalLevelManager::inst()) settings->GameWin();
}

void TimerManager::Pulse(engine::Color c) {
    if (!TimerText) return;
    engine::Tween::color(*TimerText, c, 0.1f);
    // Grows for 0.6 seconds, then returns to scale 1, whatever the scale was before.
    engine::Tween::scale(transform(), 1.6f, 0.6f).setEase(engine::Ease::InOutBack).onComplete([self = engine::Ref<TimerManager>(this)] {
        if (!self) return;
        engine::Tween::scale(self->transform(), 1.0f, 0.6f).setEase(engine::Ease::OutBack);
        if (self->TimerText) engine::Tween::color(*self->TimerText, engine::Color::white(), 0.01f);
    });
}
