#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace RallexAsset {

// Puts the two players on the results scene's stage, dancing instead of playing.
class DanceSetup : public engine::Component {
public:
    engine::Ref<engine::Transform> playerPosition, opponentPosition;
    engine::Ref<engine::Animator> danceController;  // its states and parameters go to both dancers

    void awake() override;

private:
    engine::Animator* place(const char* model, engine::Transform* at);
};

}  // namespace RallexAsset
