#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// One or two dancing characters on the court in the levels that ask for them, dressed for the
// environment: standing still, dancing side to side, or going round a circle.
class CrowdOnCourtManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> BASKETS;
    std::vector<engine::Ref<engine::GameObject>> Env1Charachter, BeachCharachter, IceCharachter, ParkCharachter;
    bool standStill = false, moveLeftright = false, cyrcleMovement = false;
    engine::Ref<engine::GameObject> DancingPlayer1, DancingPlayer2;
    int numberOfCharachters = 1;
    float MoveLRDuration = 1;
    bool isLeft = false;
    engine::Ref<engine::GameObject> CyrcleParent;

    void start() override;

private:
    engine::Routine StartDancing();
    void chooseDancers();
    void MoveLeftRight(engine::Ref<engine::GameObject> dancer, bool& left, float sign);
    void MoveInCircle();

    float endValue = 0;
    std::vector<engine::Ref<engine::Transform>> CyrcleChildren;
    bool isLeft1 = false, isLeft2 = false;
    int cyrclePathCont = 0;
};
