/*
 * Declares a component that shows balls as a row of icons and keeps a flag for each slot beside
 * its picture; awake sizes the flags from Balls.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

// A row of ball-slot icons, lit or unlit.
class AvilableBallsManager : public engine::Component {
public:
    std::string ActiveedBallSprite;
    std::string DisabledBallSprite;
    // Indexed like Balls. Show leaves it alone, so a lit icon can have a false flag.
    std::vector<bool> isKeyActive;
    std::vector<engine::Ref<engine::GameObject>> Balls;
    LOBSHOT_STATIC(engine::Ref<AvilableBallsManager>, inst)
    bool firsttime = true;
    int ballsCounter = 5;

    void awake() override;

    void DeactiveteBalls(int index);
    void ActivateBalls(int balls);
    void ActivateBallNumber(int n);
    void DeactivateAllBalls();
    void DeActivateBalls();
    void ResetKeys();

private:
    // Cleared by the first ActivateBalls call and not set again, so later calls do nothing.
    bool forOnce = true;

    void LoadActiveKeys();
    int slots() const { return static_cast<int>(Balls.size()); }
    void Show(int slot, bool active);
    void Set(int slot, bool active);  // shows it and keeps the flag
};
