#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/meta/Character.h"

namespace engine {
class Text;
}

// The character shop: one mannequin per player outfit in a row, a swipe or the arrows to walk
// along it, diamonds to unlock a look and a press to wear it.
class PlayerShop : public engine::Component {
public:
    std::vector<Character> characters;
    std::string idle = "Idle";  // the state every mannequin stands in
    engine::Ref<engine::Text> nameLabel;
    float dist = 2.5f;
    float maxDragTime = 0.5f;
    float dragDistance = 100;
    engine::Ref<engine::Transform> cameraHolder;
    float transitionSpeed = 10;
    engine::Ref<engine::Text> diamonds;
    engine::Ref<engine::GameObject> rightButton, leftButton, unlockButton;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::GameObject> selectButton;  // shown for a look the player owns

    static constexpr int kFreeLooks = 4;

    void awake() override;
    void start() override;
    void update() override;

    void ChangeCharacter(bool left);
    void Unlock();
    void Select();
    void Back();
    void UpdateDiamondsLabel();

    int current() const { return current_; }
    int mannequinCount() const { return mannequinCount_; }
    const std::vector<engine::Ref<engine::GameObject>>& mannequins() const { return mannequins_; }
    bool owned(int look) const;

private:
    void makeMannequins();
    void standStill(engine::GameObject& mannequin) const;
    void UpdateLabels();
    engine::Vec3 spot(int look) const;
    void swipe();

    float startPos_ = 0;
    float startTime_ = 0;
    bool canSwitch_ = false;
    int current_ = 0;
    engine::Vec3 camTarget_{0};
    int mannequinCount_ = 0;
    bool modelMissing_ = false;
    std::vector<engine::Ref<engine::GameObject>> mannequins_;
};
