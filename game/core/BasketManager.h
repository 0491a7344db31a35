#pragma once
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Tolvan::ZovoDade {

// The row of spare balls on display, kept in step with the ball count.
class BasketManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> balls;
    engine::Prefab basketBallPrefab;
    engine::Ref<engine::Transform> basketBallsParent;
    engine::Vec3 basketBallsSpawnPos{0};
    int maxBallsInBasket = 7;

    void awake() override;

    void SpawnBallsOnStart(int count);
    void RemoveBall();
    void AddBall();

private:
    engine::GameObject& PlaceBall(const engine::Vec3& position);
};

}  // namespace Tolvan::ZovoDade
