#include "app/host/ClimbPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/modes/climb/EGGGameManager.h"
#include "game/modes/climb/Platform.h"
#include "game/modes/climb/TowerRotator.h"

namespace host {

using engine::Vec2;
using engine::Vec3;
using Tolvan::ZovoDade::GameManager;
using Tolvan::ZovoDade::UIManager;

namespace {

// Where the finger goes down: the middle of the screen, clear of the interface.
constexpr float kFingerY = 900;
constexpr float kFingerHome = 540;
constexpr float kFingerReach = 380;  // how far the finger goes either way before it is lifted

// Signed angle in degrees from a to b about the vertical, in (-180, 180].
float yawBetween(const Vec3& a, const Vec3& b) {
    float d = glm::degrees(std::atan2(b.x, b.z) - std::atan2(a.x, a.z));
    while (d > 180) d -= 360;
    while (d <= -180) d += 360;
    return d;
}

// The racket the egg should meet next: the lowest one above its best landing.
Platform* nextRacket(const EGGGameManager& climb, engine::Transform& tower) {
    Platform* best = nullptr;
    float bestY = 1e9f;
    const float above = climb.currentHeight == 0 ? -1.0f : climb.lastHeight + 0.5f;
    for (auto* child : tower.children()) {
        auto* p = child->gameObject().getComponent<Platform>();
        if (!p) continue;
        const float y = child->position().y;
        if (y > above && y < bestY) best = p, bestY = y;
    }
    return best;
}

}  // namespace

bool ClimbPlayer::isClimb() { return static_cast<bool>(EGGGameManager::inst()); }

std::optional<bool> ClimbPlayer::outcome() {
    auto& climb = EGGGameManager::inst();
    if (!climb || !climb->gameOver) return std::nullopt;
    auto& ui = UIManager::inst();
    if (ui && ui->gameWinUI && ui->gameWinUI->activeSelf()) return true;
    if (GameManager::gameState() == GameManager::GameState::GameOver) return false;
    return std::nullopt;
}

void ClimbPlayer::reset() {
    down_ = false;
    best_ = -1e9f;
}

void ClimbPlayer::touch(engine::Engine& e, const char* phase) {
    auto& in = e.input();
    const std::string_view p = phase;
    if (p == "down") {
        in.pointerDown(finger_);
    } else if (p == "move") {
        in.pointerMove(finger_);
    } else {
        in.pointerUp(finger_);
    }
    if (onTouch) onTouch(e, phase, finger_);
}

void ClimbPlayer::release(engine::Engine& e) {
    if (down_) touch(e, "up");
    down_ = false;
}

bool ClimbPlayer::play(engine::Engine& e) {
    auto& climb = EGGGameManager::inst();
    auto* rotator = e.findObjectOfType<TowerRotator>();
    if (!climb || climb->gameOver || !rotator || !rotator->tower || !climb->player) return false;
    const bool climbed = climb->lastHeight > best_ + 0.1f;
    best_ = std::max(best_, climb->lastHeight);

    if (!down_) {
        finger_ = Vec2(kFingerHome, kFingerY);
        touch(e, "down");
        down_ = true;
        return climbed;
    }
    engine::Transform& tower = *rotator->tower;
    Platform* next = nextRacket(*climb, tower);
    if (!next) return climbed;
    // The racket points along its own +z; the egg waits on the near side of the pole.
    const Vec3 racket = next->transform().rotation() * Vec3(0, 0, 1);
    const Vec3 toEgg = climb->player->position() - tower.position();
    const float error = yawBetween(racket, Vec3(toEgg.x, 0, toEgg.z));
    // A drag to the right lowers the tower's yaw; a yaw turn of d degrees turns every racket
    // by d the same way.
    const Vec3 turned = engine::quatFromEuler(Vec3(0, 1, 0)) * racket;
    const float perDegree = yawBetween(racket, turned);  // +1 or -1, whichever way yaw turns here
    const float pixels = std::clamp(error / perDegree / rotator->degreesPerPixel * -1.0f, -kMaxStepPixels, kMaxStepPixels);
    if (std::abs(finger_.x + pixels - kFingerHome) > kFingerReach) {
        // Out of room: lift the finger and put it down again in the middle.
        release(e);
        return climbed;
    }
    finger_.x += pixels;
    touch(e, "move");
    return climbed;
}

}  // namespace host
