/*
 * Reacts to the aim arc's end entering or leaving a jump ring by changing the shared DottedLine.
 * Entering sets isHittingObject, which makes further entries return early; leaving clears it and
 * restores the normal material and size.
 */
#include "game/shooting/BallTargetEndPosition.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"
#include "game/shooting/DottedLine.h"

LOBSHOT_REGISTER(BallTargetEndPosition, "BallTargetEndPosition");

void BallTargetEndPosition::onTriggerEnter(engine::Collider& other) {
    auto line = DottedLine::inst();
    if (!line || other.tag() != Tags::RingJumber || line->isHittingObject) return;
    // Index of the last dot: 12 dots give 11, an empty line gives -1.
    const int last = static_cast<int>(line->createdDots.size()) - 1;
    engine::Debug::log("RingJumber DottedLine.inst.createdDots.Count " + std::to_string(last));
    line->isHittingObject = true;
    line->SetInvisableAfter(last);
}

void BallTargetEndPosition::onTriggerExit(engine::Collider& other) {
    auto line = DottedLine::inst();
    if (!line || other.tag() != Tags::RingJumber) return;
    line->isHittingObject = false;
    line->SetNormalMaterial();
    line->SetNormalSize();
}
