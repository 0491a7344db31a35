/*
 * Forwards timeline edits to a SequenceCore shared by the handle and the engine's Tweens system,
 * so later edits reach the timeline that was registered. On a default-constructed handle the edits
 * do nothing and the length is 0.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace engine {

Sequence Sequence::create() {
    auto core = std::make_shared<SequenceCore>();
    // Needs a current engine. The pointer is passed without a move because the returned handle
    // still takes it below.
    Engine::current().system<Tweens>().add(core);
    return Sequence(std::move(core));
}

Sequence& Sequence::append(const Tween& t) {
    if (seq_) seq_->append(t.core());
    return *this;
}

Sequence& Sequence::join(const Tween& t) {
    if (seq_) seq_->join(t.core());
    return *this;
}

Sequence& Sequence::insert(float at, const Tween& t) {
    if (seq_) seq_->insert(at, t.core());
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (seq_) seq_->appendInterval(seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (seq_) seq_->appendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
    if (seq_) seq_->insertCallback(at, std::move(fn));
    return *this;
}

float Sequence::length() const { return seq_ ? float(seq_->length()) : 0; }

}  // namespace engine
