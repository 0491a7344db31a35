#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

class Bezier;

// The finger drags a player object across the court; lifting it sends the route follower on.
// Without a follower of its own it sends the ball waiting on the launch spot, if it follows routes.
class TouchPhaseManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> CubePlayer;
    engine::Ref<Bezier> brize;
    engine::Touch touch;
    float speedmodifire = 0.01f;

    void start() override;
    void update() override;

    // Who a lifted finger sends now: `brize`, else the ready ball's follower; none otherwise.
    Bezier* Follower() const;
};
