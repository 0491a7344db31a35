/*
 * Plays tweens and callbacks placed on one timeline. seek() turns elapsed time into a loop number
 * and an eased position, and moveTo() carries the timeline there, seeking the parts it crosses and
 * firing callbacks. A part that cannot be sought makes both return false. Between restarting
 * loops, rewind() puts the parts back at their start.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

double SequenceCore::itemEnd(const Item& i) const { return i.tween ? i.at + i.tween->delay + i.tween->span() : i.at; }

double SequenceCore::length() const {
    // A trailing interval has no item, so its end is kept separately.
    double end = intervalEnd_;
    for (auto& i : items_) end = std::max(end, itemEnd(i));
    return end;
}

double SequenceCore::span() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return length() * loops;
}

void SequenceCore::insert(double at, std::shared_ptr<TweenCore> t) {
    // A sequence holding itself would make length() recurse without end.
    if (!t || t.get() == this) return;
    t->nested = true;
    t->elapsed = 0;
    if (t->loops < 0) t->loops = 1;  // a part cannot loop forever inside a timeline
    // Only tweens move this mark, so a join() after a callback or interval still lines up with the
    // last tween's insertion time.
    lastInsert_ = at;
    items_.push_back({at, std::move(t), nullptr, false});
    duration = float(length());
}

void SequenceCore::append(std::shared_ptr<TweenCore> t) { insert(length(), std::move(t)); }

void SequenceCore::join(std::shared_ptr<TweenCore> t) { insert(lastInsert_, std::move(t)); }

void SequenceCore::appendInterval(double seconds) {
    // Negative gaps count as 0. With length 2, a gap of 0.5 makes the next append start at 2.5.
    intervalEnd_ = length() + std::max(0.0, seconds);
    duration = float(length());
}

void SequenceCore::insertCallback(double at, std::function<void()> fn) {
    items_.push_back({at, nullptr, std::move(fn), false});
    duration = float(length());
}

void SequenceCore::appendCallback(std::function<void()> fn) { insertCallback(length(), std::move(fn)); }

bool SequenceCore::bindsTo(const Object& o) const {
    return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.tween && i.tween->bindsTo(o); });
}

void SequenceCore::end() {
    TweenCore::end();
    for (auto& i : items_)
        if (i.tween) i.tween->end();
}

bool SequenceCore::moveTo(double tau) {
    const bool forward = tau >= position_;
    const double lo = std::min(position_, tau), hi = std::max(position_, tau);
    const auto visit = [&](Item& i) {
        if (i.callback) {
            // The half-open range stops a callback firing twice: a move from 0.9 to 1 fires one
            // placed at 1, the next move from 1 does not. Backward moves fire none.
            if (forward && position_ < i.at && i.at <= tau) guarded(i.callback, "sequence callback");
            return true;
        }
        TweenCore& t = *i.tween;
        const double start = i.at + t.delay, stop = start + t.span();
        // Only parts whose window the move crosses: others would overwrite a shared property.
        if (!t.active || start > hi || stop < lo) return true;
        // Clamping lands a part exactly on its end when the move jumps past it: for a window of 1
        // to 3, a move to 4 seeks it to 2.
        if (!t.targetAlive() || !t.seek(std::clamp(tau - start, 0.0, t.span()))) return false;
        if (forward && !i.done && tau >= stop - kEndSlack) {
            i.done = true;
            t.fireComplete();
        }
        return true;
    };
    // Index loops: a callback may add to the sequence.
    if (forward) {
        for (std::size_t k = 0; k < items_.size() && active; ++k)
            if (!visit(items_[k])) return false;
    } else {
        // Reverse order lets the earliest added part write last, so its value wins on a shared
        // property.
        for (std::size_t k = items_.size(); k-- > 0 && active;)
            if (!visit(items_[k])) return false;
    }
    position_ = tau;
    return true;
}

void SequenceCore::rewind() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->done = false;
        if (it->tween && it->tween->started && it->tween->targetAlive()) it->tween->seek(0);
    }
    // Below 0, so that callbacks placed at 0 are crossed again in the next loop.
    position_ = -1;
}

bool SequenceCore::seek(double t) {
    if (!started) started = true;
    const double len = length();
    duration = float(len);
    int loop = 0;
    double local = len;
    // A finished or zero-length sequence takes the end of its last loop. With length 2 and 3
    // loops, t = 5 gives loop 2 at local 1, while t = 6 would give a fourth loop.
    if (len > 0 && !(loops >= 0 && t >= span() - kEndSlack)) {
        loop = int(std::floor(t / len));
        local = t - loop * len;
    } else {
        loop = loops > 0 ? loops - 1 : 0;
    }
    const bool yoyo = loopType == LoopType::Yoyo;
    while (loop_ < loop && active) {
        // Finish the loop we are in, then start the next from the top (or turn round).
        const bool wasBackwards = yoyo && loop_ % 2 == 1;
        if (!moveTo(wasBackwards ? 0 : len)) return false;
        ++loop_;
        // Yoyo turns round where it stands; its `done` flags stay set, so parts do not complete
        // again on later passes.
        if (!yoyo) rewind();
    }
    const bool backwards = yoyo && loop % 2 == 1;
    // For a yoyo of length 4, t = 5 is loop 1 at local 1, giving progress 0.75 and, with linear
    // easing, position 3.
    const double progress = len > 0 ? (backwards ? len - local : local) / len : 1;
    return moveTo(engine::ease(ease, float(progress)) * len);
}

}  // namespace engine
