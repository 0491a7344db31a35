#pragma once
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
class Rigidbody;
struct Collision;
}  // namespace engine

// What the two flick controllers do alike with the ball they sit on: free it for the push, the
// steps after a throw, the next ball from the supply, the miss handling and the bounce cue.
struct FlickBall {
    // The ball rests on the launch spot held in place; a flick lets physics take it.
    static void release(engine::Component& controller, engine::Rigidbody& body);
    // The hit cue, the tutorial put away, the shadow handed to the registry and the delayed miss.
    template <class C> static void afterThrow(C& controller, float destroyBallDelay) {
        afterThrowSteps(controller);
        controller.invoke(&controller, destroyBallDelay, &C::CroudMissedBallSound, "CroudMissedBallSound");
    }
    // Polls every nextBallDelay seconds until `isReady` clears, then asks for the next ball
    // (lastBallDelay later when the supply is used up). Ends at once if the ball was never ready.
    static engine::Routine nextBall(const bool& isReady, float nextBallDelay, float lastBallDelay);
    // The crowd's and the referee's reaction, then the ball and its shadow go.
    static void missed(engine::Component& controller, const char* crowdErrorTag);
    // The first touch of the ground is the ball settling; the later ones sound.
    static void bounce(engine::Component& controller, const engine::Collision& collision, bool& FirstTimeBouncingSound);
    static constexpr float kGravity = -18;  // the aimed throws' gravity, so flicks feel alike

private:
    static void afterThrowSteps(engine::Component& controller);
};
