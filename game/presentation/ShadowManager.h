#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

// Keeps the shadows of thrown balls so the shot controllers can clear the earlier ones.
class ShadowManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> shadows;
    std::vector<engine::Ref<engine::GameObject>> shadows_machineball;
    LOBSHOT_STATIC(engine::Ref<ShadowManager>, inst)

    void awake() override { inst() = this; }

    void DesrtroyAll();
    void DesrtroyAll_MachineBall();

private:
    void destroyAll(std::vector<engine::Ref<engine::GameObject>>& list);
};
