#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

// A coin on the ball's path: a ball that touches it puts one coin into the purse.
class CoinController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> diamondParticles;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void Touch(engine::GameObject& other);

    static constexpr float kParticlesLifetime = 2.0f;

private:
    void Sparkle(engine::ParticleSystem& particles);
    bool collected_ = false;
};
