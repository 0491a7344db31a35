#pragma once
#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine {

// A tween made of tweens and callbacks on one timeline. Parts are taken over by the sequence
// (set their ease, delay and loops before adding them). A part whose target is destroyed ends
// the whole sequence silently.
class Sequence : public Tween {
public:
    Sequence() = default;
    // A new, empty sequence running on the current engine.
    static Sequence create();

    Sequence& append(const Tween& t);
    Sequence& join(const Tween& t);  // alongside the last added part
    Sequence& insert(float at, const Tween& t);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float at, std::function<void()> fn);
    float length() const;

private:
    explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(core), seq_(std::move(core)) {}
    std::shared_ptr<SequenceCore> seq_;
};

}  // namespace engine
