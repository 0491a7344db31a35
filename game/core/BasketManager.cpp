#include "game/core/BasketManager.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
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

engine::GameObject& BasketManager::PlaceBall(const engine::Vec3& position) {
    auto& b = engine().instantiate(basketBallPrefab, basketBallsParent.get());
    b.transform().setPosition(position);
    return b;
}

void BasketManager::SpawnBallsOnStart(int count) {
    if (basketBallsParent) TransformExtensions::DestroyChildren(*basketBallsParent);
    balls.clear();
    const int n = std::min(maxBallsInBasket, count);
    engine::Vec3 at = basketBallsSpawnPos;
    for (int i = 0; i < n; ++i) {
        auto& b = PlaceBall(at);
        balls.emplace_back(b);
        at.x -= b.transform().localScale().x;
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
