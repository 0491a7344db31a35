#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/DestroyWatcher.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Engine;
class ParticleSystem;

// Steps every playing particle system once a frame, after the late updates and destroys, so the
// particles are where the renderer will find them.
class ParticleSimulation : public Subsystem, public DestroyWatcher {
public:
    explicit ParticleSimulation(Engine& engine) : engine_(engine) {}
    int order() const override { return 50; }
    void endFrame() override;
    void componentDestroyed(Component& c) override;

    void add(ParticleSystem& s);
    void remove(ParticleSystem& s);
    const std::vector<ParticleSystem*>& systems() const { return systems_; }
    // A different, repeatable seed for every system that does not name its own.
    std::uint32_t nextSeed() { return 0x9e3779b9u * ++seeds_; }
    // Whether anything draws this engine's particles; a headless run does not. Undrawn systems
    // still play, stop and take their seeds in the same order, but no particle is made or moved,
    // so effects nobody can see cost nothing.
    bool drawn() const { return drawn_; }
    void setDrawn(bool d) { drawn_ = d; }

private:
    Engine& engine_;
    std::vector<ParticleSystem*> systems_;
    std::uint32_t seeds_ = 0;
    bool drawn_ = true;
};

}  // namespace engine
