/*
 * Changes the marker's material on request and, when its trigger enters something, records in the
 * NewBallController2 whether that thing is part of a basket. Leaving a collider changes nothing
 * here, so the last answer stands until another contact.
 */
#include "game/shooting/SetLineXTargetMaterials.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Tags.h"
#include "game/shooting/DotInLine.h"
#include "game/shooting/NewBallController2.h"

LOBSHOT_REGISTER(SetLineXTargetMaterials, "SetLineXTargetMaterials")
    .field("RedMat", &SetLineXTargetMaterials::RedMat)
    .field("GreenMat", &SetLineXTargetMaterials::GreenMat)
    .field("whiteMat", &SetLineXTargetMaterials::whiteMat)
    .field("meshRenderer", &SetLineXTargetMaterials::meshRenderer);

// The three setters use meshRenderer without a test, so it has to be set before they are called.
void SetLineXTargetMaterials::SetRedMaterial() { meshRenderer->setSharedMaterial(RedMat); }
void SetLineXTargetMaterials::SetGreenMaterial() { meshRenderer->setSharedMaterial(GreenMat); }
void SetLineXTargetMaterials::SetWhiteMaterial() { meshRenderer->setSharedMaterial(whiteMat); }

bool SetLineXTargetMaterials::IsBasketTag(std::string_view tag) {
    // Any other tag gives false, so touching something else after a basket turns the controller's
    // flag off again.
    return tag == Tags::TargetInBasket || tag == Tags::BasketB || tag == Tags::BasketWall;
}

void SetLineXTargetMaterials::onTriggerEnter(engine::Collider& other) {
    // The marker sits among the dots; the line's own pieces are not what it lies on.
    auto& g = other.gameObject();
    // Without this, a neighbouring dot would overwrite the flag with the answer for its own tag.
    if (g.getComponent<DotInLine>() || g.getComponent<SetLineXTargetMaterials>()) return;
    // The last contact decides.
    if (auto controller = NewBallController2::inst()) controller->isXTargetHittedThebasket = IsBasketTag(other.tag());
}
