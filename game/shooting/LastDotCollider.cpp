/*
 * Moves up to two child markers down while the object touches court walls, counting walls so that
 * leaving one of two keeps them hidden.
 */
#include "game/shooting/LastDotCollider.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"

LOBSHOT_REGISTER(LastDotCollider, "LastDotCollider");

void LastDotCollider::onTriggerEnter(engine::Collider& other) {
    if (other.tag() != Tags::CourtWall) return;
    ++wallContacts_;
    SetChildrenHeight(kHiddenHeight);
}

void LastDotCollider::onTriggerExit(engine::Collider& other) {
    // Show may reset the count while a wall is still touched; that wall's exit then finds 0 and
    // must not count below it.
    if (other.tag() != Tags::CourtWall || wallContacts_ == 0) return;
    if (--wallContacts_ == 0) SetChildrenHeight(kShownHeight);
}

void LastDotCollider::Show() {
    wallContacts_ = 0;
    SetChildrenHeight(kShownHeight);
}

void LastDotCollider::SetChildrenHeight(float y) {
    for (int i = 0; i < 2 && i < transform().childCount(); ++i) {
        auto* child = transform().child(i);
        engine::Vec3 p = child->localPosition();
        p.y = y;
        child->setLocalPosition(p);
    }
}
