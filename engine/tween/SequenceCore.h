#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks run as one tween.
class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    void append(std::shared_ptr<TweenCore> t);
    void join(std::shared_ptr<TweenCore> t);  // at the start of the last added tween
    void insert(double at, std::shared_ptr<TweenCore> t);
    void appendInterval(double seconds);
    void appendCallback(std::function<void()> fn);
    void insertCallback(double at, std::function<void()> fn);
    double length() const;

    double span() const override;
    bool targetAlive() const override { return true; }  // the parts are checked as they run
    bool bindsTo(const Object& o) const override;
    bool seek(double t) override;
    void end() override;

private:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
        bool done = false;
    };
    double itemEnd(const Item& i) const;
    bool moveTo(double tau);
    void rewind();

    std::vector<Item> items_;
    double intervalEnd_ = 0;
    double lastInsert_ = 0;
    double position_ = -1;  // before the start: callbacks at 0 still fire
    int loop_ = 0;
};

}  // namespace engine
