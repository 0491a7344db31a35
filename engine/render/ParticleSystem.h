#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/ColorRange.h"
#include "engine/render/FloatRange.h"
#include "engine/render/Particle.h"

namespace engine {

// A CPU-simulated particle effect (confetti, sparkles, dust). Stepped by ParticleSimulation after
// the frame's updates; drawn by a ParticleSystemRenderer on the same object.
class ParticleSystem : public Component {
public:
    enum class SimulationSpace { Local, World };
    enum class ScalingMode { Hierarchy, Local, Shape };
    enum class Shape { Sphere, Hemisphere, Cone, Box, Circle };
    enum class SheetAnimation { WholeSheet, SingleRow };

    struct Burst {
        float time = 0;
        FloatRange count{10};
        int cycles = 1;
        float interval = 0.1f;
    };
    struct TextureSheet {
        bool enabled = false;
        int tilesX = 1, tilesY = 1;
        SheetAnimation animation = SheetAnimation::WholeSheet;
        int rowIndex = 0;
        float cycleCount = 1;
    };

    // Playback. withChildren covers the particle systems below this object too.
    void play(bool withChildren = true);
    void stop(bool withChildren = true, bool clearParticles = false);
    void pause(bool withChildren = true);
    void clear(bool withChildren = true);
    // Advances by t seconds at once and leaves the system paused (it is then driven by hand).
    void simulate(float t, bool withChildren = true, bool restart = true);
    void emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Live particles in the simulation space, oldest first.
    const std::vector<Particle>& particles() const { return particles_; }
    int getParticles(std::vector<Particle>& out) const;
    Vec3 worldPosition(const Particle& p) const;
    float time() const { return time_; }  // into the current cycle
    // The texture-sheet frame a particle shows now (0 without a sheet).
    int sheetFrame(const Particle& p) const;

    // Main settings.
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    FloatRange startLifetime{1};
    FloatRange startSpeed{2};
    FloatRange startSize{0.2f};
    FloatRange startRotation{0};    // degrees
    FloatRange angularVelocity{0};  // degrees per second
    ColorRange startColor;
    float gravityModifier = 0;
    float drag = 0;  // share of the speed lost per second
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ScalingMode scalingMode = ScalingMode::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    std::uint32_t randomSeed = 0;  // 0: a seed of its own, different per system
    // Emission.
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    // Shape: the cone and the circle open along local +y.
    Shape shape = Shape::Cone;
    float radius = 0.5f;
    float angle = 25;  // cone half-angle in degrees
    Vec3 boxSize{1};
    bool emitFromShell = false;
    // Over the lifetime: the end values, reached linearly from 1 and white.
    float sizeOverLifetime = 1;
    Color colorOverLifetime = Color::white();
    TextureSheet textureSheetAnimation;

    // Engine plumbing.
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void advance(float dt);  // one step of the simulation; called by ParticleSimulation
    bool drivenBySimulation() const { return playing_ && !paused_; }
    float frameDelta() const;

private:
    template <class F> void forTree(bool withChildren, F f);
    void seed();
    void restart();
    void fireBursts(float from, float to);
    void spawn(int count);
    void age(float dt);
    Vec3 gravityInSpace() const;

    std::vector<Particle> particles_;
    Rng& rng();  // made on the first particle: most systems never make one, undrawn ones none
    std::unique_ptr<Rng> rng_;
    std::uint32_t seed_ = 0;  // taken when the system plays, so seeds go out in play order
    bool seeded_ = false;
    bool playing_ = false, paused_ = false, emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    std::vector<int> burstFired_;  // cycles fired per burst in this loop
};

}  // namespace engine
