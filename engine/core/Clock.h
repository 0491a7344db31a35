#pragma once

namespace engine {

// The engine's notion of time; the game reads it through Time.
struct Clock {
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0;  // scaled; the fixed step while inside fixedUpdate
    float unscaledDeltaTime = 0;
    double time = 0;  // scaled
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    long long frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    float frameDelta = 0;  // scaled frame time, kept while fixed steps run
};

// Game-facing view of the current engine's clock.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float s);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float s);
    static long long frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

}  // namespace engine
