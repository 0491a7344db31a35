/*
 * Reports a dot's contacts to the shared DottedLine. The first target touched sets
 * isHittingObject, which mutes further entries until a target exit clears it and the arc may be
 * shown whole again.
 */
#include "game/shooting/DotInLine.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"
#include "game/shooting/DottedLine.h"
#include "game/shooting/SetLineXTargetMaterials.h"

LOBSHOT_REGISTER(DotInLine, "DotInLine")
    .field("index", &DotInLine::index)
    .field("setLineXTargetMaterials", &DotInLine::setLineXTargetMaterials);

void DotInLine::onTriggerEnter(engine::Collider& other) {
    auto line = DottedLine::inst();
    if (!line || line->isHittingObject || other.tag() == Tags::Ground) return;
    if (!DottedLine::IsTargetTag(other.tag())) return;
    line->isHittingObject = true;
    // With index 12 of 31, dots 13 to 30 go out and this one stays to carry the marker.
    line->SetInvisableAfter(index);
    line->SetGreenXTarget(gameObject());
}

void DotInLine::onTriggerExit(engine::Collider& other) {
    auto line = DottedLine::inst();
    if (!line || other.tag() == Tags::BallTargetEndPosition) return;
    if (!DottedLine::IsTargetTag(other.tag())) return;
    line->isHittingObject = false;
    line->SetNormalMaterial();
    transform().setLocalScale(DottedLine::NormalSize());
    line->DisableXTargets();
}
