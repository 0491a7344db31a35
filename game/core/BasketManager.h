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
    void update() override;

    void SpawnBallsOnStart(int count);
    void RemoveBall();
    void AddBall();

private:
    engine::GameObject& PlaceBall(const engine::Vec3& position);
    void FitRowToScreen();
    engine::Vec3 Fitted(const engine::Vec3& designed) const;

    // The row as laid out for the screen: squeezed towards its inner end when the full row would
    // run off a narrow screen.
    float ballSize_ = 0;  // learnt from the first ball made
    float rowScale_ = 1;
    float rowInnerX_ = 0;
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace Tolvan::ZovoDade
