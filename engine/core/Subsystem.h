#pragma once

namespace engine {

// A per-engine service that takes part in the frame (physics worlds, tweens, audio, ...).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual int order() const { return 0; }  // lower runs first within a phase
    virtual void beginFrame() {}             // after input, before the fixed steps
    virtual void fixedStep(float /*dt*/) {}  // after every fixedUpdate pass
    virtual void afterUpdate() {}            // after updates and routines (tweens)
    virtual void endFrame() {}               // after destroys and scene loads
};

}  // namespace engine
