#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Makes every sound the game plays from a few lines of maths, so no sound files ship. The same
// name always gives the same samples.
class ClipSynth {
public:
    static constexpr int kSampleRate = 22050;

    // "ballHit", "bounce", "racket", "crowdCheer", "crowdCheer2", "crowdCheer3", "whistle", "win",
    // "lose", "eggJump", "wheelTick", "button", "coin", "throw", "cup", "basket", "break", "can",
    // "panelOpen", "prize", and the loop "music". Every clip ends on an exact zero.
    static const std::vector<std::string>& names();
    // The one clip of that name, its samples made on first use; nullptr for a name it does not know.
    static std::shared_ptr<const AudioClip> find(const std::string& name);
    // Makes every clip's samples now (the window does it off the main thread, so no first play
    // waits for them).
    static void makeAll();
};

}  // namespace engine
