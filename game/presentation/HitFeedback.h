#pragma once
#include <string>

#include "engine/core/Component.h"

// What a counted hit looks and sounds like: each kind of target its own cue, and a plain cup,
// which vanishes with the ball, leaves a short puff where it stood.
class HitFeedback : public engine::Component {
public:
    std::string puffTemplate = "templates/puff.json";
    float puffSeconds = 1.0f;

    void awake() override;
    void onDestroy() override;

private:
    void hit(engine::GameObject& target, const char* kind);
};
