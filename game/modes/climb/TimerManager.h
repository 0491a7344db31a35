#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The on-screen countdown: of a climb's timed goal, or of a level that ends by time.
class TimerManager : public engine::Component {
public:
    float TotalTime = 0;
    engine::Ref<engine::Text> TimerText;
    float TimeFromStart = 0;
    bool EndTimer = false;
    bool for_once = true;

    static constexpr float kTick = 0.1f;
    static constexpr float kWarnBelow = 5;

    void awake() override;
    void start() override;

    void StartTimerCase();
    void StartTimer();
    void EGG_UP_StartTimer();

    // "00:" and the whole seconds (0 to 59) of the time left.
    static std::string Format(float remaining);

private:
    void ShowLevelTimer();
    void Show();
    // One step of either countdown; true when it has just run out.
    bool Tick(const char* name);
    void Pulse(engine::Color c);

    bool running_ = false;
};
