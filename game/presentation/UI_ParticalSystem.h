#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
class ParticleSimulation;
class Transform;
}  // namespace engine

// Draws the particle system on its object as part of the interface: one quad a live particle,
// so confetti and sparkles sort with the panel they belong to and stay inside its mask. It steps
// the system itself in real time (an end screen runs while the game is slowed or stopped) and
// only while its element can be seen: a parked or faded panel costs nothing, and so does every
// effect where nothing draws (a headless run).
class UI_ParticalSystem : public engine::Graphic {
public:
    UI_ParticalSystem();

    std::string particleTexture;  // a sprite name
    std::string particleSprite;   // used when no texture is set

    bool Initialize();

    bool hasOwnMesh() const override { return true; }
    std::string mainTexture() const override;
    // Whether a player could see it now: active, not faded out, not masked away, on the screen.
    bool shown() const;

    void awake() override;
    void update() override;

protected:
    void onPopulateMesh(engine::VertexHelper& vh) override;

private:
    static engine::MaterialPtr hiddenMaterial();
    void particleQuad(const engine::Particle& p, engine::Vec2 at, engine::VertexHelper& vh);

    engine::Transform* _transform = nullptr;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    const engine::ParticleSimulation* _simulation = nullptr;  // lives as long as the engine
    std::vector<engine::Particle> _particles;
    std::array<engine::UIVertex, 4> _quad{};
    engine::Vec4 _uv{0};
    engine::ParticleSystem::TextureSheet _textureSheetAnimation;
    int _textureSheetAnimationFrames = 0;
    engine::Vec2 _textureSheedAnimationFrameSize{0};
};
