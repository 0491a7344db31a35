#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class WorldText;
}

// One locker of the locker room: a press opens its door, pays its prize at once and spins it away.
class LockerObjectClicked : public engine::Component {
public:
    int indexID = 0;
    float rotateMainObjectDuration = 0.7f;
    float rotateDoorDuration = 0.5f;
    float scaleMainObjDuration = 1;
    engine::Ref<engine::GameObject> Door;
    engine::Ref<engine::WorldText> RwardedText;
    engine::Ref<engine::GameObject> ConfiteeGroupColored;
    LOBSHOT_STATIC(int, count, 0)  // lockers opened in this turn
    bool once = true;              // still reacts to a press

    void awake() override;
    void onPointerDown(const engine::PointerEvent& e) override;

    void OnLockerPressed();
    void setReacting(bool on);

private:
    void SpinAway(int prize);
};
