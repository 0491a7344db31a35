#pragma once
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;

enum class LoopType {
    Restart,      // every loop runs from the start value again
    Yoyo,         // every other loop runs backwards
    Incremental,  // every loop carries on from where the last one ended
};

// The shared state of one tween; Tween handles and the Tweens system both hold it.
class TweenCore {
public:
    static constexpr double kEndSlack = 1e-5;  // summed frame times land a hair short of the end

    virtual ~TweenCore() = default;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1 loops forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::function<void()> onComplete;
    std::shared_ptr<ObjectHandle> target;              // the tween ends silently once this is gone
    std::function<void()> startup;                     // takes the start values, once
    std::function<void(float eased, int loop)> apply;  // writes the value for eased progress

    bool active = true;
    bool nested = false;  // run by a sequence, not by the Tweens system
    bool started = false;
    double elapsed = 0;  // since creation, delay included (top-level tweens)

    // Length of all loops without the delay; infinite when looping forever.
    virtual double span() const;
    virtual bool targetAlive() const { return !target || target->object; }
    // Whether the tween (or a tween inside it) animates this object or a component of it.
    virtual bool bindsTo(const Object& o) const;
    // Puts the tween at t seconds past its delay (0..span); false when a target has gone.
    virtual bool seek(double t);
    // Marks the tween (and what it runs) finished; nothing of it runs afterwards.
    virtual void end() { active = false; }

    // Steps a top-level tween; false once it has finished or died.
    bool advance(double dt);
    // Ends at once; with complete, first jumps to the end value and runs the completion callback.
    void kill(bool complete);
    // Runs the completion callback; a throw is logged and does not stop other tweens.
    void fireComplete();

protected:
    void guarded(const std::function<void()>& fn, const char* what) const;
};

}  // namespace engine
