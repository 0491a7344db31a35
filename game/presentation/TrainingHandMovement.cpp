/*
 * Sets the caption, puts the hand on the start marker and leaves an endless linear tween to do the
 * rest.
 */
#include "game/presentation/TrainingHandMovement.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

LOBSHOT_REGISTER(TrainingHandMovement, "TrainingHandMovement")
    .field("OriginalPosition", &TrainingHandMovement::OriginalPosition)
    .field("TargetPosition", &TrainingHandMovement::TargetPosition)
    .field("ToturialText", &TrainingHandMovement::ToturialText)
    .field("duration", &TrainingHandMovement::duration);

void TrainingHandMovement::start() {
    if (ToturialText) ToturialText->setText("Swipe to shoot ball in basket");
    // Without both markers the hand stays where it is, but the caption is already set.
    if (!OriginalPosition || !TargetPosition) return;
    transform().setPosition(OriginalPosition->position());
    // Each loop starts over from the original spot: the hand jumps back and slides again.
    engine::Tween::move(transform(), TargetPosition->position(), duration)
        .setEase(engine::Ease::Linear)
        .setLoops(-1, engine::LoopType::Restart);
}
