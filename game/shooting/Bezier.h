#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

struct SwipeData;

// Moves its object along a chain of cubic routes, one route per StartMoving. A body rides the
// curve held and is let go, at rest, where the ride ends.
class Bezier : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> routs;
    int routToGo = 0;
    float tParm = 0;
    engine::Vec3 BallPosition{0};
    float speedModifire = 0.5f;

    void start() override;
    void StartMoving();
    // Ends the traversals under way where the object is now (something stood in its way).
    void Stop();
    bool Moving() const { return traversals_ > 0; }

    static engine::Vec3 PointAt(const std::array<engine::Vec3, 4>& p, float t);
    // The control points of a route object: its first four children.
    static std::array<engine::Vec3, 4> PointsOf(const engine::Transform& route);

private:
    engine::Routine Traverse();
    void OnSwipe(const SwipeData&) {}
    void LetGo();

    int traversals_ = 0;
    bool stopped_ = false;
};
