/*
 * Tweens are stepped from running_, while those added during a step wait in incoming_ and join
 * once the step is over. Ending a tween only clears its active flag; the entry is removed at the
 * end of afterUpdate(), so indexes stay valid while callbacks run. Nested tweens are skipped
 * throughout, since their sequence drives them.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"

namespace engine {

void Tweens::add(std::shared_ptr<TweenCore> t) { (stepping_ ? incoming_ : running_).push_back(std::move(t)); }

void Tweens::afterUpdate() {
    const Clock& clock = engine_.clock();
    stepping_ = true;
    // By index and by copy: callbacks may kill tweens or add new ones.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        std::shared_ptr<TweenCore> t = running_[i];
        if (t->active && !t->nested) t->advance(t->unscaled ? clock.unscaledDeltaTime : clock.frameDelta);
    }
    stepping_ = false;
    // A tween can become nested after it was added, so those are dropped here along with the ended
    // ones.
    std::erase_if(running_, [](const std::shared_ptr<TweenCore>& t) { return !t->active || t->nested; });
    running_.insert(running_.end(), std::make_move_iterator(incoming_.begin()), std::make_move_iterator(incoming_.end()));
    incoming_.clear();
}

int Tweens::killTweensOf(const Object& target, bool complete) {
    int n = 0;
    for (auto* list : {&running_, &incoming_})
        for (std::size_t i = 0; i < list->size(); ++i) {
            // The copy keeps the tween alive through its callbacks. The size is read again on each
            // pass, so a tween bound to target that a completion callback adds is ended too.
            std::shared_ptr<TweenCore> t = (*list)[i];
            if (!t->active || t->nested || !t->bindsTo(target)) continue;
            t->kill(complete);
            ++n;
        }
    return n;
}

void Tweens::killAll(bool complete) {
    for (auto* list : {&running_, &incoming_})
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::shared_ptr<TweenCore> t = (*list)[i];
            if (t->active && !t->nested) t->kill(complete);
        }
}

int Tweens::activeCount() const {
    int n = 0;
    // Ended tweens stay listed until the next step, so the list sizes alone would count too many.
    for (auto* list : {&running_, &incoming_})
        n += int(std::count_if(list->begin(), list->end(), [](auto& t) { return t->active && !t->nested; }));
    return n;
}

}  // namespace engine
