#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}
namespace RallexAsset {
class RallyReferee;
}

namespace host {

// Plays a match level as a person does: when the range circle shows, a swipe up towards the
// opponent, long enough for the ball to reach it at racket height. On the tournament court, where
// points count, every ball that comes back is played, away from the opponent or over its head.
class MatchAutoplay {
public:
    static bool inLevel();
    // The referee of the match level or court being played; null when there is none.
    static RallexAsset::RallyReferee* referee(engine::Engine& e);
    // One frame; true when a swipe was let go.
    bool frame(engine::Engine& e);
    // How long a swipe up sends a return from `ball` to come down through the opponent at
    // `height`; empty when no power within the cap reaches it.
    static std::optional<float> swipeFor(const engine::Vec3& ball, const engine::Vec3& from, const engine::Vec3& aim, float force,
                                         float upForce, float maxPower, float gravity, float height);

    // A return on the court that gets past the opponent into the zone behind it: the aim's x and
    // the swipe's length; empty when none is found.
    struct Winner {
        float x = 0;
        float up = 0;
    };
    static std::optional<Winner> winnerFor(engine::Engine& e, const RallexAsset::RallyReferee& court, const engine::Vec3& ball);

    static constexpr int kSwipeFrames = 8;

private:
    bool ready(engine::Engine& e) const;
    void begin(engine::Engine& e);

    engine::Ref<RallexAsset::RallyReferee> match_;
    bool court_ = false;
    int frame_ = -1;  // of the swipe in progress; -1 none
    engine::Vec2 from_{0}, to_{0};
    int served_ = -1;  // the ball count at the last swipe
};

}  // namespace host
