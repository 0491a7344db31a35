#include "engine/render/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleSimulation::add(ParticleSystem& s) {
    if (std::find(systems_.begin(), systems_.end(), &s) == systems_.end()) systems_.push_back(&s);
}

void ParticleSimulation::remove(ParticleSystem& s) { std::erase(systems_, &s); }

void ParticleSimulation::componentDestroyed(Component& c) {
    // Every component of a whole scene comes by here: an address compare, not a cast each.
    for (auto* s : systems_)
        if (static_cast<const Component*>(s) == &c) return remove(*s);
}

void ParticleSimulation::endFrame() {
    if (!drawn_) return;
    // Index loop: a system's step never adds or removes systems, but stay safe if one does.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem* s = systems_[i];
        if (s->drivenBySimulation()) s->advance(s->frameDelta());
    }
}

}  // namespace engine
