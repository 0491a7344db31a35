#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/host/Bouncers.h"
#include "app/host/TargetSpot.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}
namespace Tolvan::ZovoDade {
class Cup;
}

namespace host {

// The targets of a level as the player sees them over time: where each stands, how it moves,
// and what throws at it taught (kept over retries of the level).
class TargetTracker {
public:
    struct Lesson {
        engine::Vec2 correction{0};
        int misses = 0;
        int blocked = 0;  // throws that met something else before coming down
    };

    struct Target {
        engine::Ref<Tolvan::ZovoDade::Cup> cup;
        std::vector<Shape> shapes;
        Lesson* lesson = nullptr;
        engine::Vec3 spot{0};
        engine::Vec2 half{0};
        engine::Vec3 velocity{0};
        engine::Vec3 lo{1e9f}, hi{-1e9f};
        std::array<int, 3> reversals{};
        double seen = -1;
        bool unreachable = false;  // no arc within the aim bounds comes down on it
        std::string name;

        bool moving() const { return glm::length(velocity) > 0.05f; }
        // Where the spot will be after `ahead` seconds: onward at its speed, turning back at the
        // ends of the range it has been seen to cover.
        engine::Vec3 predict(float ahead) const;
        // Where in its opening to bring the ball down: the middle, or further in along the throw,
        // or nearer, as a fraction of the opening.
        static constexpr std::array<float, 4> kDepths = {0, 0.5f, 0.8f, -0.5f};
        engine::Vec3 aimedSpot(float ahead, const engine::Vec3& ball, int depth) const;
    };

    // A new level: its targets are looked up afresh; the lessons stay.
    void clear() { targets_.clear(); }
    // Looks the targets of level `levelId` up now and then and follows where they stand.
    void observe(engine::Engine& e, double now, int levelId);
    // The target to throw the ball tagged `ballTag` at from `ball`: the nearest still standing
    // that takes it; those missed, or with something in the way, later. Null: none.
    Target* choose(const std::string& ballTag, const engine::Vec3& ball);

private:
    std::map<std::string, std::unique_ptr<Lesson>> lessons_;
    std::vector<std::unique_ptr<Target>> targets_;
    Bouncers bouncers_;  // found with the targets
    double found_ = -1;
};

}  // namespace host
