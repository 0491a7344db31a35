#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

// The play screen's bar: this level's number, the next one, and a fill that grows with each target hit.
class LevelProgressBar : public engine::Component {
public:
    engine::Ref<engine::Text> currentLevelNumber;
    engine::Ref<engine::Text> nextLevelNumber;
    engine::Ref<engine::Image> filledSlider;

    void awake() override;
    void start() override;

    void SetCurrentLevelNumber(int number);
    void SetNextLevelNumber(int number);
    void SetLevelSilder();

private:
    int cupScored = 0;
};
