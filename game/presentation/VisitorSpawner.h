#pragma once
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class Animator;
}

// Fills the tournament court's stands: the further into a tournament, the fuller, each
// spectator dressed at random. Cheers and groans with the points.
class VisitorSpawner : public engine::Component {
public:
    engine::Prefab visitor;
    std::vector<engine::Ref<engine::Transform>> rows;
    int numRow = 10;
    float space = 0.8f;
    float randomPos = 0.1f;
    engine::Vec3 rotation{0};
    float kidSize = 0.7f;
    int visitorChanceMin = 0, visitorChanceMax = 0;  // kept for content; the chance follows the tournament
    float kidOffset = 0.2f;
    std::vector<engine::MaterialPtr> pants, shirts, skinTones, shoes, hats;

    void awake() override;
    void start() override;

    void Cheer();
    void Disbelief();

    int chance() const { return visitorChance_; }
    int seated() const { return static_cast<int>(anims_.size()); }
    // Seats the stands offer: odd rows have one fewer.
    int seats() const;

private:
    void seat(engine::Transform& row, int j);
    void react(const char* type, const char* trigger);

    int visitorChance_ = 2;
    std::vector<engine::Ref<engine::Animator>> anims_;
};
