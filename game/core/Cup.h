#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace Tolvan::ZovoDade {

// A target of the level. Its tag and name say which kind: a plain cup that vanishes with its
// ball, a basket that stays and celebrates ("basket" in the name), a breakable target that counts
// a moment after its hit, or a can of balls knocked over.
class Cup : public engine::Component {
public:
    engine::Ref<engine::GameObject> ConfitteObj;
    engine::Ref<engine::GameObject> DummyBallColored;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void OnBallInside(engine::GameObject& ball);
    void PlayConfitt();
    void DisableConfitte();

    static std::vector<engine::Ref<engine::GameObject>> RemoveIndices(const std::vector<engine::Ref<engine::GameObject>>& IndicesArray,
                                                                      int RemoveAt);
    static std::vector<engine::MaterialPtr> RemoveIndicesMaterial(const std::vector<engine::MaterialPtr>& IndicesArray, int RemoveAt);

    bool counted() const { return ballIsEnteredBefore; }

private:
    bool ballIsEnteredBefore = false;
    bool collideForOnce = true;

    void CheckForGameOver();
    bool Accepts(const engine::GameObject& ball) const;
    void ColourBookkeeping(const engine::GameObject& ball);
    void PushCan();
};

}  // namespace Tolvan::ZovoDade
