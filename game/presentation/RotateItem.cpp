#include "game/presentation/RotateItem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

LOBSHOT_REGISTER(RotateItem, "RotateItem");

void RotateItem::start() {
    img = getComponent<engine::Image>();
    engine::Tween::rotate(transform(), {0, 0, kAngle}, kTurnSeconds, engine::RotateMode::Fast).onComplete([this] { turnBack(); });
}

void RotateItem::turnBack() {
    // Every later turn would be to where it already rests; one is enough.
    if (returned_) return;
    returned_ = true;
    engine::Tween::rotate(transform(), {0, 0, 0}, kTurnSeconds, engine::RotateMode::Fast);
}
