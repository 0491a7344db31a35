#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GlobalPositining;
class CourtBoundary;

// Keeps a replayed level fresh: moves its object across the court, pulses its height, moves it to
// a free spot or rescales it once. Enabled by the level settings, or in the template itself.
class ObjectStatus_LevelVariation : public engine::Component {
public:
    engine::Ref<GlobalPositining> globalPositining;
    engine::Ref<CourtBoundary> courtBoundary;
    bool BetweenBoundaries = false;
    engine::Ref<engine::Transform> FirstBoundary;
    engine::Ref<engine::Transform> SecondBoundary;
    bool IsChangePosition = false;
    bool IsMoveing_Horizontal = false;
    float H_movement_duration = 3.5f;
    bool IsMoveing_Vertical = false;
    float V_movement_duration = 4.5f;
    bool UpAndDown_scaling = false;
    float UP_scaledTargetValue = 1.3f;
    float Down_scaledTargetValue = 0.05f;
    float scaling_duration = 4;
    bool StaticChangeScale = false;
    bool RandomVirtecalMovingOrStaticScale = false;
    bool RandomSpeedMovement = false;
    bool RandomSelection = false;
    bool CanPlayAlone = false;
    bool MoveToTheRight = true;
    bool MoveToTheFar = true;
    bool ScaleToUp = true;
    int LowPositionIndex = 0;
    int LargestPositionIndex = 31;
    bool DisableTheMovement = false;

    void onEnable() override;

    // Read-outs for the level checks.
    float rightXBoundary() const { return RightXBoundary; }
    float leftXBoundary() const { return LeftXBoundary; }
    float nearYBoundary() const { return NearYBoundary; }
    float farYBoundary() const { return FarYBoundary; }

private:
    float RightXBoundary = 0;
    float LeftXBoundary = 0;
    float NearYBoundary = 0;
    float FarYBoundary = 0;
    float scaledTO = 0;
    float x_position = 0;
    float y_position = 0;
    bool RandomAddForonce = true;

    engine::Routine SetUp();
    void ChangePosition();
    void StartHorizontal();
    void StartVertical(bool ownBoundaries);  // false: between the court's near and far edges
    void StartPulse();
    void RescaleOnce();
    void HorizontalLeg();
    void VerticalLeg();
    void PulseHalf();
    bool IsKey() const;
    static float LegJitter();
};
