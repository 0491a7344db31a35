#pragma once
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Engine;
class Object;
class TweenCore;

// Runs an engine's tweens once a frame, after updates and routines.
class Tweens : public Subsystem {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}

    void afterUpdate() override;
    // Starts running a tween from this frame on (or the next, when added while tweens run).
    void add(std::shared_ptr<TweenCore> t);
    // Ends every tween bound to the object (or, for a game object, to any of its components),
    // sequences holding one included. Returns how many were ended.
    int killTweensOf(const Object& target, bool complete = false);
    void killAll(bool complete = false);
    int activeCount() const;

private:
    Engine& engine_;
    std::vector<std::shared_ptr<TweenCore>> running_;
    std::vector<std::shared_ptr<TweenCore>> incoming_;  // added while running_ is being stepped
    bool stepping_ = false;
};

}  // namespace engine
