#include "game/rewards/CoinController.h"

#include <array>
#include <string_view>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/BallHolderValues.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"

LOBSHOT_REGISTER(CoinController, "CoinController").field("diamondParticles", &CoinController::diamondParticles);

namespace {

bool isBall(const engine::GameObject& g) {
    static constexpr std::array<std::string_view, 6> kBalls{"Ball0", "Ball1", "Ball2", "Ball3", Tags::Ball, Tags::EggBall};
    for (auto tag : kBalls)
        if (g.compareTag(tag)) return true;
    return false;
}

// A ball waiting to be thrown collects nothing: a coin is paid for a throw, not for a level load.
bool inPlay(const engine::GameObject& ball) {
    auto* holder = ball.getComponent<BallHolderValues>();
    return !holder || !holder->isReady;
}

}  // namespace

void CoinController::Sparkle(engine::ParticleSystem& particles) {
    // Particles inside the coin would go with it; they finish on their own instead.
    if (&particles.gameObject() != &gameObject() && particles.transform().isChildOf(transform())) {
        particles.transform().setParent(transform().parent(), true);
        engine().destroy(particles.gameObject(), kParticlesLifetime);
    }
    particles.play();
}

void CoinController::onTriggerEnter(engine::Collider& other) { Touch(other.gameObject()); }

// A coin where a ball waits (a trail starts on the launch spot) pays once that ball is thrown.
void CoinController::onTriggerStay(engine::Collider& other) { Touch(other.gameObject()); }

void CoinController::Touch(engine::GameObject& other) {
    // The coin stays until the end of the frame; a second ball in the same frame must not pay again.
    if (isBall(other) && !collected_ && inPlay(other)) {
        collected_ = true;
        if (diamondParticles) Sparkle(*diamondParticles);
        Tolvan::ZovoDade::GameManager::Instance()->ChangeAddCoinText(1);
        engine().destroy(gameObject());
    }
    if (other.compareTag(Tags::Coin3d)) engine().destroy(other);
}
