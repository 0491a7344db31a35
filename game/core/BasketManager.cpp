#include "game/core/BasketManager.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/core/BallManager.h"
#include "game/core/TransformExtensions.h"

namespace Tolvan::ZovoDade {

LOBSHOT_REGISTER(BasketManager, "Tolvan.ZovoDade.BasketManager")
    .field("basketBallPrefab", &BasketManager::basketBallPrefab)
    .field("basketBallsParent", &BasketManager::basketBallsParent)
    .field("maxBallsInBasket", &BasketManager::maxBallsInBasket);

void BasketManager::awake() {
    if (basketBallsParent) basketBallsSpawnPos = basketBallsParent->position();
}

// A resized screen lays the row out again; an empty row is fitted when it is next filled.
void BasketManager::update() {
    if (!balls.empty() && (engine().screenWidth() != fittedWidth_ || engine().screenHeight() != fittedHeight_))
        SpawnBallsOnStart(static_cast<int>(balls.size()));
}

engine::GameObject& BasketManager::PlaceBall(const engine::Vec3& position) {
    auto& b = engine().instantiate(basketBallPrefab, basketBallsParent.get());
    if (ballSize_ <= 0) {
        ballSize_ = b.transform().localScale().x;
        FitRowToScreen();
    }
    b.transform().setPosition(Fitted(position));
    b.transform().setLocalScale(b.transform().localScale() * rowScale_);
    return b;
}

engine::Vec3 BasketManager::Fitted(const engine::Vec3& designed) const {
    return {rowInnerX_ + (designed.x - rowInnerX_) * rowScale_, designed.y, designed.z};
}

// The full row is fitted, not the balls left, so the balls keep one size through a level.
void BasketManager::FitRowToScreen() {
    fittedWidth_ = engine().screenWidth();
    fittedHeight_ = engine().screenHeight();
    rowScale_ = 1;
    rowInnerX_ = basketBallsSpawnPos.x - ballSize_ * (static_cast<float>(maxBallsInBasket) - 0.5f);
    const auto* camera = engine::Camera::main();
    if (!camera || ballSize_ <= 0) return;
    const engine::Vec3 outer = basketBallsSpawnPos + engine::Vec3(ballSize_ * 0.5f, 0, 0);
    const engine::Vec3 inner(rowInnerX_, outer.y, outer.z);
    const float vo = camera->worldToViewportPoint(outer).x, vi = camera->worldToViewportPoint(inner).x;
    constexpr float kMargin = 0.01f;
    const float limit = vo > 1 - kMargin ? 1 - kMargin : vo < kMargin ? kMargin : vo;
    // At one depth the viewport's x is linear in the world's x, so one ratio fits the row.
    if (limit != vo && vo != vi) rowScale_ = std::clamp((limit - vi) / (vo - vi), 0.3f, 1.0f);
}

void BasketManager::SpawnBallsOnStart(int count) {
    if (basketBallsParent) TransformExtensions::DestroyChildren(*basketBallsParent);
    balls.clear();
    FitRowToScreen();
    const int n = std::min(maxBallsInBasket, count);
    engine::Vec3 at = basketBallsSpawnPos;
    for (int i = 0; i < n; ++i) {
        balls.emplace_back(PlaceBall(at));
        at.x -= ballSize_;
    }
    // The first entry is the ball farthest along the row.
    std::reverse(balls.begin(), balls.end());
}

void BasketManager::RemoveBall() {
    const int left = BallManager::inst() ? BallManager::inst()->ballCounter : 0;
    if (balls.empty()) {
        // Emptied by the last throw; balls given since (a continue) fill the row again.
        if (left > 0) SpawnBallsOnStart(left);
        return;
    }
    auto first = balls.front();
    balls.erase(balls.begin());
    if (first) engine().destroy(*first);
    if (static_cast<int>(balls.size()) < left && static_cast<int>(balls.size()) < maxBallsInBasket) AddBall();
}

void BasketManager::AddBall() { balls.emplace_back(PlaceBall(basketBallsSpawnPos)); }

}  // namespace Tolvan::ZovoDade
