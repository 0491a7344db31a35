/*
 * Forwards static time calls to the clock of the current engine, looked up anew on each call, so
 * an engine must be current. The setters for scale and fixed step limit what they store.
 */
#include "engine/core/Clock.h"

#include "engine/core/Engine.h"

namespace engine {

static Clock& clk() { return Engine::current().clock(); }

float Time::deltaTime() { return clk().deltaTime; }
float Time::unscaledDeltaTime() { return clk().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(clk().time); }
float Time::unscaledTime() { return static_cast<float>(clk().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(clk().realtimeSinceStartup); }
float Time::timeScale() { return clk().timeScale; }
// A negative scale is stored as 0, so scaled time can't be set to run backwards.
void Time::setTimeScale(float s) { clk().timeScale = s < 0 ? 0 : s; }
float Time::fixedDeltaTime() { return clk().fixedDeltaTime; }
// Keeps the step above zero: 0 or a negative value becomes 0.0001.
void Time::setFixedDeltaTime(float s) { clk().fixedDeltaTime = s > 1e-4f ? s : 1e-4f; }
long long Time::frameCount() { return clk().frameCount; }
int Time::targetFrameRate() { return clk().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { clk().targetFrameRate = fps; }

namespace detail {
// Stays a double, unlike Time::time(): past 131072 seconds a float moves only in steps of 1/64.
double scaledNow() { return clk().time; }
double realNow() { return clk().realtimeSinceStartup; }
long long frameNow() { return clk().frameCount; }
}  // namespace detail

}  // namespace engine
