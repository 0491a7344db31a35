/*
 * Checks that a transform's version and world position follow changes made to it or above it, and
 * that physics finds a collider where such changes put it. The first test takes the chain Root,
 * Mid, Leaf through a table of changes, with Other as a second root to move to, and reads the
 * position after only some of them.
 */
#include "engine/core/Transform.h"

#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/TestEngine.h"

namespace {

// A tolerance is needed because turns and scales bring in rounding.
bool near(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(a - b) < 1e-5f; }

}  // namespace

// Whatever changes on the way up, the leaf's version takes a value it never had and its placement
// follows, whether or not anything read the placement between two changes.
TEST(TransformTest, EveryChangeAboveOrOfATransformIsSeenInItsVersionAndPlacement) {
    testing_support::TestEngine t;
    auto& root = t.engine.createObject("Root").transform();
    auto& mid = t.engine.createObject("Mid", &root).transform();
    auto& leaf = t.engine.createObject("Leaf", &mid).transform();
    auto& other = t.engine.createObject("Other").transform();
    other.setLocalPosition({0, 0, 10});
    struct Step {
        const char* what;
        std::function<void()> change;
        // Whether the version must change, not whether the position does: turning Root leaves the
        // leaf at (2, 1, 0), since Mid lies on the axis of the turn.
        bool movesLeaf;
        // Compared only where read is set, so a row that isn't read may leave it empty.
        engine::Vec3 leafAt;
        bool read;  // the placement is read before the next change, so some changes meet one unread
    };
    using engine::Vec3;
    // Each row builds on those above it, so adding or moving one changes the places below. Under
    // Other, for example, the leaf's (0, 0, 1) is doubled by Mid's scale, then Mid's (0, 1, 0) and
    // Other's (0, 0, 10) are added, which gives (0, 1, 12).
    const Step steps[] = {
        {"the root moves", [&] { root.setLocalPosition(Vec3(1, 0, 0)); }, true, {1, 0, 0}, false},
        {"the root moves again", [&] { root.setLocalPosition(Vec3(2, 0, 0)); }, true, {2, 0, 0}, true},
        {"the middle moves", [&] { mid.setLocalPosition(Vec3(0, 1, 0)); }, true, {2, 1, 0}, false},
        {"the root turns", [&] { root.setLocalEulerAngles(Vec3(0, 90, 0)); }, true, {2, 1, 0}, true},
        {"the middle grows", [&] { mid.setLocalScale(Vec3(2)); }, true, {2, 1, 0}, false},
        {"the leaf moves", [&] { leaf.setLocalPosition(Vec3(0, 0, 1)); }, true, {}, false},
        {"the root turns back", [&] { root.setLocalEulerAngles(Vec3(0)); }, true, {2, 1, 2}, true},
        {"the middle hangs on another root, keeping its local place", [&] { mid.setParent(&other, false); }, true, {0, 1, 12}, false},
        {"the old root moves", [&] { root.setLocalPosition(Vec3(5)); }, false, {0, 1, 12}, true},
        {"the new root moves", [&] { other.setLocalPosition(Vec3(0, 0, 20)); }, true, {0, 1, 22}, true},
    };
    // Holds every version so far, so one that comes back fails as surely as one that doesn't
    // change.
    std::set<std::uint64_t> seen{leaf.version()};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        const std::uint64_t before = leaf.version();
        s.change();
        if (s.movesLeaf) {
            EXPECT_TRUE(seen.insert(leaf.version()).second) << "a value an earlier reader may hold";
        } else {
            // Root no longer stands above the leaf, so its move must leave the version alone.
            EXPECT_EQ(leaf.version(), before);
        }
        if (s.read) {
            const engine::Vec3 at = leaf.position();
            EXPECT_TRUE(near(at, s.leafAt)) << at.x << " " << at.y << " " << at.z;
        }
    }
    EXPECT_TRUE(near(leaf.position(), {0, 1, 22}));
}

// A collider below moved transforms is found where they put it, also after two moves in one frame.
TEST(TransformTest, AColliderIsFoundWhereTheMovesAboveItPutIt) {
    testing_support::TestEngine t;
    auto& root = t.engine.createObject("Root").transform();
    auto& mid = t.engine.createObject("Mid", &root).transform();
    auto& box = t.engine.createObject("Box", &mid);
    auto& collider = box.addComponent<engine::BoxCollider>();
    t.frames(1);
    for (const float x : {3.0f, 5.0f, -4.0f}) {
        root.setLocalPosition({x, 0, 0});
        // Both parents move before the frame runs, and the box must take up the sum: for x = 3
        // that is (3, 0, 1.5).
        mid.setLocalPosition({0, 0, x / 2});
        t.frames(1);
        engine::RaycastHit hit;
        // Starts 10 above the box and reaches 20 down, so it passes right through the height the
        // box is at.
        ASSERT_TRUE(engine::Physics::raycast({x, 10, x / 2}, {0, -1, 0}, 20, &hit)) << x;
        EXPECT_EQ(hit.collider, &collider);
        EXPECT_FALSE(engine::Physics::raycast({x - 2, 10, x / 2}, {0, -1, 0}, 20)) << "nothing left behind";
    }
}
