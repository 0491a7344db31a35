#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace Tolvan::ZovoDade {
class Cup;
}

namespace host {

// Plays the levels whose balls carry their own flick controller, through the pointer only: it
// picks the nearest target still standing, finds the swipe whose push brings the ball down on
// it, swipes, and aims off by what a miss missed by.
class FlickPlayer {
public:
    // Whether the loaded level is one of these.
    static bool plays(engine::Engine& e);

    // One frame of play; true on the frame a throw went off.
    bool frame(engine::Engine& e, double now);

    // The ball's velocity after a swipe of `drag` screen pixels from `start`; empty when the swipe
    // throws nothing.
    using Launch = std::function<std::optional<engine::Vec3>(engine::Vec2 start, engine::Vec2 drag)>;
    // The swipe whose throw from `from` comes down through `target`; empty when none reaches it.
    static std::optional<engine::Vec2> swipeFor(const Launch& launch, engine::Vec2 start, const engine::Vec3& from,
                                                const engine::Vec3& target, float gravity, float longest);
    // How the flick controller on `ball` throws it; empty for a ball without one.
    static std::optional<Launch> launchOf(engine::GameObject& ball);

    static constexpr float kSwipeStepPixels = 40;

private:
    enum class Phase { Waiting, Swiping, Flying };
    Tolvan::ZovoDade::Cup* chooseTarget(engine::Engine& e, const engine::Vec3& from) const;
    void judge();

    Phase phase_ = Phase::Waiting;
    engine::Ref<engine::GameObject> ball_;
    engine::Ref<Tolvan::ZovoDade::Cup> target_;
    std::string targetKey_;
    double since_ = 0;
    engine::Vec2 start_{0}, drag_{0};
    int step_ = 0, steps_ = 0;
    engine::Vec3 spot_{0}, last_{0};
    std::optional<engine::Vec2> crossing_;
    std::map<std::string, engine::Vec2> corrections_;  // by target, kept over retries
};

}  // namespace host
