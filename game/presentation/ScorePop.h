#pragma once
#include <string>

#include "engine/core/Component.h"

// Makes a counter's change seen (and, with a cue, heard): whenever the text on this object
// changes after it first shows, it swells and settles back, in real time.
class ScorePop : public engine::Component {
public:
    float scale = 1.3f;
    float seconds = 0.3f;
    std::string cue;  // empty: silent

    void lateUpdate() override;

private:
    bool seen_ = false;
    std::string last_;
    float age_ = -1;  // seconds into the pop; < 0 while still
};
