/*
 * Calls the hit handlers of two target classes directly in a bare TestEngine, so no physics step
 * is needed to produce a contact. The animator's parameter, the object count and the log then show
 * what each call did.
 */
#include "game/core/Target.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/BreackableTarget.h"
#include "tests/support/TestEngine.h"

TEST(TargetTest, BreakableTargetWobblesOnlyForTheBall) {
    // Ball0 is there to show that the tag must match in full, not just begin with Ball.
    struct Case {
        const char* tag;
        bool contact;  // a contact, else a trigger entry
        bool wobbles;
    } cases[] = {{"Ball", true, true}, {"Ball", false, true}, {"Ball0", true, false}, {"Ground", false, false}};
    for (auto c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.contact ? " contact" : " trigger"));
        // Each case gets its own engine, because a parameter raised by one hit would otherwise
        // still be nonzero in the next case.
        testing_support::TestEngine t;
        auto& board = t.engine.createObject("Board");
        auto& anim = board.addComponent<engine::Animator>();
        auto& target = board.addComponent<BreackableTarget>();
        target.animate = anim;
        auto& other = t.engine.createObject("Other");
        other.setTag(c.tag);
        auto& collider = other.addComponent<engine::SphereCollider>();
        engine::Collision hit;
        hit.gameObject = &other;
        if (c.contact) target.onCollisionEnter(hit);
        else target.onTriggerEnter(collider);
        EXPECT_EQ(anim.getFloat("Hit right") != 0, c.wobbles);
    }
}

TEST(TargetTest, HitWithoutPiecesOnlyLogs) {
    testing_support::TestEngine t;
    auto& target = t.engine.createObject("Target").addComponent<Target>();
    // Counted once the target itself exists, so a piece spawned by the hit would show as a larger
    // number.
    const auto objects = t.engine.objects().size();
    target.Hit();
    EXPECT_EQ(t.engine.objects().size(), objects);
    EXPECT_TRUE(t.log().contains("GameEnd win hit target"));
}
