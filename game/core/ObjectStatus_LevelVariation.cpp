/*
 * Varies a level object so that replayed levels differ: it can move it to a free spot, slide it
 * sideways or in depth, pulse its height or rescale it once. Enabling the component starts a
 * delayed setup that finds the shared position and boundary tables, settles which flags apply and
 * launches the chosen motions. Each motion is a chain of tweens in which the end of one leg flips
 * the direction and starts the next. Position and speed changes come before the sliding legs,
 * which depend on both.
 */
#include "game/core/ObjectStatus_LevelVariation.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "game/core/CourtBoundary.h"
#include "game/core/GlobalPositining.h"
#include "game/core/LevelManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/Tags.h"

LOBSHOT_REGISTER(ObjectStatus_LevelVariation, "ObjectStatus_LevelVariation")
    .field("globalPositining", &ObjectStatus_LevelVariation::globalPositining)
    .field("courtBoundary", &ObjectStatus_LevelVariation::courtBoundary)
    .field("BetweenBoundaries", &ObjectStatus_LevelVariation::BetweenBoundaries)
    .field("FirstBoundary", &ObjectStatus_LevelVariation::FirstBoundary)
    .field("SecondBoundary", &ObjectStatus_LevelVariation::SecondBoundary)
    .field("IsChangePosition", &ObjectStatus_LevelVariation::IsChangePosition)
    .field("IsMoveing_Horizontal", &ObjectStatus_LevelVariation::IsMoveing_Horizontal)
    .field("H_movement_duration", &ObjectStatus_LevelVariation::H_movement_duration)
    .field("IsMoveing_Vertical", &ObjectStatus_LevelVariation::IsMoveing_Vertical)
    .field("V_movement_duration", &ObjectStatus_LevelVariation::V_movement_duration)
    .field("UpAndDown_scaling", &ObjectStatus_LevelVariation::UpAndDown_scaling)
    .field("UP_scaledTargetValue", &ObjectStatus_LevelVariation::UP_scaledTargetValue)
    .field("Down_scaledTargetValue", &ObjectStatus_LevelVariation::Down_scaledTargetValue)
    .field("scaling_duration", &ObjectStatus_LevelVariation::scaling_duration)
    .field("StaticChangeScale", &ObjectStatus_LevelVariation::StaticChangeScale)
    .field("RandomVirtecalMovingOrStaticScale", &ObjectStatus_LevelVariation::RandomVirtecalMovingOrStaticScale)
    .field("RandomSpeedMovement", &ObjectStatus_LevelVariation::RandomSpeedMovement)
    .field("RandomSelection", &ObjectStatus_LevelVariation::RandomSelection)
    .field("CanPlayAlone", &ObjectStatus_LevelVariation::CanPlayAlone)
    .field("MoveToTheRight", &ObjectStatus_LevelVariation::MoveToTheRight)
    .field("MoveToTheFar", &ObjectStatus_LevelVariation::MoveToTheFar)
    .field("ScaleToUp", &ObjectStatus_LevelVariation::ScaleToUp)
    .field("LowPositionIndex", &ObjectStatus_LevelVariation::LowPositionIndex)
    .field("LargestPositionIndex", &ObjectStatus_LevelVariation::LargestPositionIndex)
    .field("DisableTheMovement", &ObjectStatus_LevelVariation::DisableTheMovement);

using Tolvan::ZovoDade::LevelManager;

void ObjectStatus_LevelVariation::onEnable() { startRoutine(SetUp()); }

bool ObjectStatus_LevelVariation::IsKey() const { return gameObject().compareTag(Tags::Key); }

// The integer draw gives -1 or 0, so a leg of 3 seconds takes 2 or 3. It is drawn anew for each
// leg, which keeps the rhythm irregular.
float ObjectStatus_LevelVariation::LegJitter() { return static_cast<float>(engine::Random::Range(-1, 1)); }

engine::Routine ObjectStatus_LevelVariation::SetUp() {
    co_await engine::WaitSeconds{0.5f};
    const int maxLevels = LevelManager::inst() ? LevelManager::inst()->MaxUniqeLevels : 0;
    // While the player is still within the catalogue the object stays as built, unless it is
    // marked to vary on its own.
    if (engine().store().getInt(SavedKeys::GlobalLevelCounter, 1) <= maxLevels && !CanPlayAlone) co_return;

    auto* positions = engine().findWithTag(Tags::GlobalPositions);
    auto* table = positions ? positions->getComponent<GlobalPositining>() : nullptr;
    // The tagged object in the scene is preferred and the shared instance is the fallback; either
    // way a reference set in the template is overwritten.
    globalPositining = table ? engine::Ref<GlobalPositining>(table) : GlobalPositining::inst();
    auto* markers = engine().findWithTag(Tags::Baundaries);
    auto* boundary = markers ? markers->getComponent<CourtBoundary>() : nullptr;
    courtBoundary = boundary ? engine::Ref<CourtBoundary>(boundary) : CourtBoundary::inst();

    LowPositionIndex = 0;
    // Serves as an excluded upper bound: 6 positions allow spots 0 to 5. Without a table it is 0,
    // and ChangePosition then does nothing.
    LargestPositionIndex = globalPositining ? static_cast<int>(globalPositining->Positions.size()) : 0;

    // The draw switches on one of four effects with equal chance. It does not clear flags that
    // were already set, so these still take effect alongside it.
    if (RandomSelection) {
        switch (engine::Random::Range(0, 4)) {
            case 0:
                IsChangePosition = true;
                break;
            case 1:
                IsMoveing_Horizontal = true;
                break;
            case 2:
                IsMoveing_Vertical = true;
                break;
            default:
                UpAndDown_scaling = true;
                break;
        }
    }
    // Done before the sliding starts, so the first leg sets out from the new spot.
    if (IsChangePosition) ChangePosition();
    if (UpAndDown_scaling) StartPulse();
    if (RandomSpeedMovement) {
        // Subtracting a draw between -0.5 and 1.5 favours faster motion: a duration of 3 ends up
        // between 1.5 and 3.5 seconds.
        H_movement_duration -= engine::Random::Range(-0.5f, 1.5f);
        V_movement_duration -= engine::Random::Range(-0.5f, 1.5f);
    }
    // Takes the place of the three flags tested below: the object either slides in depth or is
    // rescaled, at even odds. A position change or pulse started above stays in effect.
    if (RandomVirtecalMovingOrStaticScale) {
        if (engine::Random::Range(0, 2) == 0) {
            // Passing false uses the court's limits even when the object has boundaries of its
            // own.
            StartVertical(false);
        } else {
            RescaleOnce();
        }
        co_return;
    }
    if (IsMoveing_Horizontal) StartHorizontal();
    if (IsMoveing_Vertical) StartVertical(BetweenBoundaries);
    if (StaticChangeScale) RescaleOnce();
}

void ObjectStatus_LevelVariation::ChangePosition() {
    if (!globalPositining || LargestPositionIndex <= LowPositionIndex) return;
    const int spot = engine::Random::Range(LowPositionIndex, LargestPositionIndex);
    // A taken spot leaves the object where it is: two variations never share a spot.
    if (globalPositining->GetResurvedPositions(spot)) return;
    const auto& target = globalPositining->Positions[spot];
    if (!target) return;
    // Reserved only once the target is known to exist, so an empty entry does not block a spot.
    globalPositining->SetResurvedPosition(spot, true);
    const engine::Vec3 to = target->position();
    const engine::Vec3 at = transform().position();
    // Only x and z are taken from the spot; the object keeps its own height.
    transform().setPosition({to.x, at.y, to.z});
}

void ObjectStatus_LevelVariation::StartHorizontal() {
    // Its own boundaries count only when both are set; otherwise the court's first two markers are
    // used, right and then left. With neither available the object does not slide.
    if (BetweenBoundaries && FirstBoundary && SecondBoundary) {
        RightXBoundary = FirstBoundary->position().x;
        LeftXBoundary = SecondBoundary->position().x;
    } else if (courtBoundary && courtBoundary->CourtBoundaryPositions.size() >= 2) {
        RightXBoundary = courtBoundary->CourtBoundaryPositions[0]->position().x;
        LeftXBoundary = courtBoundary->CourtBoundaryPositions[1]->position().x;
    } else {
        return;
    }
    // For a key this shifts the base duration once, on top of the jitter of each leg: 4 seconds
    // becomes 3 or 4, and single legs then take 2 to 4.
    if (IsKey()) H_movement_duration += static_cast<float>(engine::Random::Range(-1, 1));
    HorizontalLeg();
}

// Vertical here means depth: despite their names, the Y boundaries hold z coordinates, from the
// court's third and fourth markers unless the object's own are used.
void ObjectStatus_LevelVariation::StartVertical(bool ownBoundaries) {
    if (ownBoundaries && FirstBoundary && SecondBoundary) {
        NearYBoundary = FirstBoundary->position().z;
        FarYBoundary = SecondBoundary->position().z;
    } else if (courtBoundary && courtBoundary->CourtBoundaryPositions.size() >= 4) {
        NearYBoundary = courtBoundary->CourtBoundaryPositions[2]->position().z;
        FarYBoundary = courtBoundary->CourtBoundaryPositions[3]->position().z;
    } else {
        return;
    }
    if (IsKey()) V_movement_duration += static_cast<float>(engine::Random::Range(-1, 1));
    VerticalLeg();
}

void ObjectStatus_LevelVariation::StartPulse() { PulseHalf(); }

// Multiplies all three axes by one factor, so proportions are kept: a scale of 2 becomes something
// from 1.6 to 2.6.
void ObjectStatus_LevelVariation::RescaleOnce() { transform().setLocalScale(transform().localScale() * engine::Random::Range(0.8f, 1.3f)); }

// Each leg starts the next when it completes; the tweens end with the object.
void ObjectStatus_LevelVariation::HorizontalLeg() {
    // Tested only between legs, so setting the flag lets the running tween finish before the
    // object stops.
    if (DisableTheMovement) return;
    x_position = MoveToTheRight ? RightXBoundary : LeftXBoundary;
    engine::Tween::moveX(transform(), x_position, H_movement_duration + LegJitter()).setEase(engine::Ease::Linear).onComplete([this] {
        // Flipped before the next leg starts, because that leg reads it to choose its target.
        MoveToTheRight = !MoveToTheRight;
        HorizontalLeg();
    });
}

void ObjectStatus_LevelVariation::VerticalLeg() {
    if (DisableTheMovement) return;
    y_position = MoveToTheFar ? FarYBoundary : NearYBoundary;
    // Runs along z, matching the coordinates stored in the boundaries.
    engine::Tween::moveZ(transform(), y_position, V_movement_duration + LegJitter()).setEase(engine::Ease::Linear).onComplete([this] {
        MoveToTheFar = !MoveToTheFar;
        VerticalLeg();
    });
}

void ObjectStatus_LevelVariation::PulseHalf() {
    if (DisableTheMovement) return;
    // The target is an absolute height scale, not a factor, so repeated pulses swing between the
    // same two values and do not drift.
    scaledTO = ScaleToUp ? UP_scaledTargetValue : Down_scaledTargetValue;
    // Uses the plain duration: neither the jitter nor the random speed change affects the pulse.
    engine::Tween::scaleY(transform(), scaledTO, scaling_duration).setEase(engine::Ease::Linear).onComplete([this] {
        ScaleToUp = !ScaleToUp;
        PulseHalf();
    });
}
