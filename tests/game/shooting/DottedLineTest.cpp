#include <gtest/gtest.h>

#include <string>

#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/shooting/DotInLine.h"
#include "game/shooting/SetLineXTargetMaterials.h"
#include "tests/game/shooting/AimFixture.h"

using aim_testing::Aim;
using engine::Vec2;
using engine::Vec3;

namespace {

engine::GameObject& marker(engine::GameObject& dot) { return *dot.child(0); }

// Dots showing a marker, by index.
std::vector<int> markedDots(DottedLine& line) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(line.createdDots.size()); ++i)
        if (marker(*line.createdDots[i]).activeSelf()) out.push_back(i);
    return out;
}

// The arc of a straight throw 6 units out rises to 3.4 at z = 3; a flat box across its top.
constexpr Vec3 kArcTop(0, 3.4f, 3);

}  // namespace

TEST(DottedLineTest, StartsHiddenWithEachDotKnowingItsPlace) {
    Aim a;
    auto& line = a.line();
    ASSERT_EQ(line.createdDots.size(), 31u);
    ASSERT_EQ(line.mats.size(), 31u);
    for (int i = 0; i < 31; ++i) {
        auto& dot = *line.createdDots[i];
        EXPECT_EQ(dot.getComponent<DotInLine>()->index, i);
        EXPECT_FALSE(dot.activeSelf());
        EXPECT_FALSE(marker(dot).activeSelf());
        EXPECT_EQ(dot.getComponent<DotInLine>()->setLineXTargetMaterials.get(), marker(dot).getComponent<SetLineXTargetMaterials>());
        EXPECT_TRUE(line.mats[i]);
    }
}

TEST(DottedLineTest, DotsSitOnTheLinesPointsFromTheBallToTheLandingAndKeepUpWithTheAim) {
    Aim a;
    a.down();
    auto& line = a.line();
    const auto& points = a.c().UsedLineRenderer()->positions;
    // Frames with a movement and frames held still: the dots are on this frame's line each time.
    for (const Vec2 drag : {Vec2(100, 500), Vec2(-40, 0), Vec2(0, 37)}) {
        a.drag(drag);
        for (int still = 0; still < 2; ++still, a.t.frames(1)) {
            ASSERT_EQ(points.size(), 31u);
            EXPECT_EQ(a.shownDots(), 31);
            for (int i = 0; i < 31; ++i) {
                auto& dot = *line.createdDots[i];
                EXPECT_LT(glm::distance(dot.transform().position(), points[i]), 1e-5f) << i;
                EXPECT_EQ(dot.transform().localScale(), Vec3(0.08f));
                EXPECT_TRUE(dot.getComponent<engine::MeshRenderer>()->enabled());
            }
        }
    }
}

TEST(DottedLineTest, TargetsCutTheLineAndTheMarkerTellsABasket) {
    struct Case {
        std::string tag;
        bool cuts, basket;
    };
    for (const Case& c : {Case{"BASKET_B", true, true}, Case{"Basket_Wall", true, true}, Case{"TargetInBasket", true, true},
                          Case{"Racket", true, false}, Case{"NetTargetLine", true, false}, Case{"CanOfBalls", true, false},
                          Case{"BreakableTarget", true, false}, Case{"Ground", false, false}, Case{"Untagged", false, false}}) {
        Aim a;
        a.box(c.tag, kArcTop, Vec3(2, 0.3f, 0.6f));
        a.down();
        a.drag(Vec2(0, 600));
        a.settle();
        auto& line = a.line();
        EXPECT_EQ(line.isHittingObject, c.cuts) << c.tag;
        EXPECT_EQ(a.c().isXTargetHittedThebasket, c.basket) << c.tag;
        const auto marked = markedDots(line);
        if (!c.cuts) {
            EXPECT_EQ(a.shownDots(), 31) << c.tag;
            EXPECT_TRUE(marked.empty()) << c.tag;
            continue;
        }
        // Cut at one dot near the top of the arc: it and those before it shown, the rest hidden.
        ASSERT_EQ(marked.size(), 1u) << c.tag;
        const int k = marked[0];
        EXPECT_GT(k, 5);
        EXPECT_LT(k, 25);
        EXPECT_EQ(a.shownDots(), k + 1) << c.tag;
        auto* m = marker(*line.createdDots[k]).getComponent<SetLineXTargetMaterials>();
        EXPECT_EQ(m->meshRenderer->sharedMaterial(), m->whiteMat);
    }
}

TEST(DottedLineTest, TheFirstTargetTouchedKeepsTheCutWhenAnEarlierDotMeetsAnother) {
    Aim a;
    a.down();
    a.drag(Vec2(0, 600));
    // The targets come while the aim is held, so the arc does not sweep across them.
    a.box("BASKET_B", Vec3(0, 2.54f, 4.8f), Vec3(2, 0.3f, 0.3f));  // on the way down
    a.drag(Vec2(0, 1));
    a.settle();
    const auto first = markedDots(a.line());
    ASSERT_EQ(first.size(), 1u);
    EXPECT_GT(first[0], 20);
    a.box("Racket", kArcTop, Vec3(2, 0.3f, 0.6f));  // now across the top, under lower dots
    a.drag(Vec2(0, 1));
    a.settle();
    EXPECT_EQ(markedDots(a.line()), first);
    EXPECT_EQ(a.shownDots(), first[0] + 1);
}

TEST(DottedLineTest, LeavingTheTargetRestoresTheLineAndTheNextMovementShowsItAll) {
    Aim a;
    a.box("BASKET_B", kArcTop, Vec3(2, 0.3f, 0.6f));
    a.down();
    a.drag(Vec2(0, 600));
    a.settle();
    ASSERT_TRUE(a.line().isHittingObject);
    // Far to the side the arc misses the box: the cutting dot leaves it.
    a.drag(Vec2(400, 0));
    a.settle();
    EXPECT_FALSE(a.line().isHittingObject);
    EXPECT_TRUE(markedDots(a.line()).empty());
    a.drag(Vec2(10, 0));
    EXPECT_EQ(a.shownDots(), 31);
}

TEST(DottedLineTest, ReleaseHidesACutLineAndTheNextTouchClearsTheCut) {
    Aim a;
    a.box("Racket", kArcTop, Vec3(2, 0.3f, 0.6f));
    a.down();
    a.drag(Vec2(0, 600));
    a.settle();
    ASSERT_TRUE(a.line().isHittingObject);
    a.up();
    EXPECT_EQ(a.shownDots(), 0);
    a.t.seconds(2.1f);  // the next ball
    a.down();
    EXPECT_FALSE(a.line().isHittingObject);
    EXPECT_TRUE(markedDots(a.line()).empty());
}

TEST(DottedLineTest, AJumpRingAtTheArcsEndFreezesTheLine) {
    Aim a;
    auto& ring = a.box("RingJumber", Vec3(0, 1, 5.5f), Vec3(1, 1, 3));
    a.down();
    a.drag(Vec2(0, 600));
    // The aim point is in the ring; a basket that now comes across the arc cannot cut it.
    a.box("BASKET_B", kArcTop, Vec3(2, 0.3f, 0.6f));
    a.drag(Vec2(0, 1));
    a.settle();
    EXPECT_TRUE(a.line().isHittingObject);
    EXPECT_TRUE(a.t.log().contains("RingJumber DottedLine.inst.createdDots.Count 30"));
    EXPECT_TRUE(markedDots(a.line()).empty()) << "frozen, not cut";
    EXPECT_EQ(a.shownDots(), 31);
    a.t.engine.destroy(ring);
    a.settle();
    EXPECT_FALSE(a.line().isHittingObject);
}

TEST(DottedLineTest, TheLandingMarksHideOnACourtWallAndComeBackOffItOrAtTheNextAim) {
    Aim a;
    auto& end = *a.c().landingMarker;
    a.box("CourtWall", Vec3(0, 1, 4.4f), Vec3(4, 2, 0.2f));
    auto heights = [&] { return Vec2(end.child(0)->localPosition().y, end.child(1)->localPosition().y); };
    const Vec2 shown(-2, -2), hidden(-8, -8);
    EXPECT_EQ(heights(), shown);
    a.down();
    for (int pass = 0; pass < 3; ++pass) {
        a.drag(Vec2(0, 400));  // the ball would come down on the wall
        a.settle();
        EXPECT_EQ(heights(), hidden) << pass;
        a.drag(Vec2(0, -200));  // and short of it
        a.settle();
        EXPECT_EQ(heights(), shown) << pass;
        a.drag(Vec2(0, -200));
    }
    // Released over the wall: the next aim shows them again wherever the wall contact stands.
    a.drag(Vec2(0, 400));
    a.settle();
    ASSERT_EQ(heights(), hidden);
    a.up();
    a.t.seconds(2.1f);
    a.down();
    EXPECT_EQ(heights(), shown);
}

namespace {

struct DotLook {
    engine::GameObject* dot;
    engine::MaterialPtr material, markerMaterial;
};

std::vector<DotLook> looks(DottedLine& line) {
    std::vector<DotLook> out;
    for (auto& d : line.createdDots)
        out.push_back({d.get(), d->getComponent<engine::MeshRenderer>()->sharedMaterial(),
                       marker(*d).getComponent<engine::MeshRenderer>()->sharedMaterial()});
    return out;
}

bool inWorld(engine::GameObject& g) { return g.getComponent<engine::SphereCollider>()->proxy() != nullptr; }

int keptRows(engine::Engine& e) {
    int n = 0;
    for (auto* t : e.findObjectsOfType<engine::Transform>(true)) n += !t->parent() && t->gameObject().name() == "Kept DottedLine";
    return n;
}

}  // namespace

// A level change lends the next line the same dots, whatever the last level left them doing:
// cut, marked, recoloured or shrunk, mid-aim. They come back hidden and out of the physics world,
// as they were made, and the aim shows all of them on the arc again.
TEST(DottedLineTest, ALevelChangeLendsTheSameDotsBackAsTheyWereMade) {
    Aim a;
    const auto made = looks(a.line());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        a.box("BASKET_B", kArcTop, Vec3(2, 0.3f, 0.6f));
        a.down();
        a.drag(Vec2(0, 600));
        a.settle();
        ASSERT_EQ(markedDots(a.line()).size(), 1u);
        auto& first = *a.line().createdDots[0];
        first.getComponent<engine::MeshRenderer>()->setSharedMaterial(marker(first).getComponent<SetLineXTargetMaterials>()->RedMat);
        first.transform().setLocalScale(Vec3(0.5f));
        a.reload();

        auto& line = a.line();
        ASSERT_EQ(line.createdDots.size(), made.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            auto& dot = *line.createdDots[i];
            EXPECT_EQ(&dot, made[i].dot) << i;
            EXPECT_FALSE(dot.activeSelf()) << i;
            EXPECT_FALSE(inWorld(dot)) << i;
            EXPECT_FALSE(marker(dot).activeSelf()) << i;
            EXPECT_EQ(line.mats[i], made[i].material) << i;
            EXPECT_EQ(marker(dot).getComponent<engine::MeshRenderer>()->sharedMaterial(), made[i].markerMaterial) << i;
        }
        EXPECT_EQ(keptRows(a.t.engine), 1);

        a.down();
        a.drag(Vec2(0, 600));
        const auto& points = a.c().UsedLineRenderer()->positions;
        ASSERT_EQ(a.shownDots(), 31);
        for (int i = 0; i < 31; ++i) {
            auto& dot = *line.createdDots[i];
            EXPECT_LT(glm::distance(dot.transform().position(), points[i]), 1e-5f) << i;
            EXPECT_EQ(dot.transform().localScale(), Vec3(0.08f)) << i;
            EXPECT_TRUE(dot.getComponent<engine::MeshRenderer>()->enabled()) << i;
            EXPECT_TRUE(inWorld(dot)) << i;
        }
        EXPECT_TRUE(markedDots(line).empty());
        a.up();
    }
    EXPECT_EQ(a.t.errors(), 0) << a.t.logText();
}

// The borrowed dots are out of play while their line is, as children of it would be.
TEST(DottedLineTest, ALineOutOfPlayTakesItsDotsWithIt) {
    Aim a;
    a.down();
    a.drag(Vec2(0, 600));
    auto& dot = *a.line().createdDots[5];
    ASSERT_TRUE(inWorld(dot));
    auto& lineObject = a.line().gameObject();
    lineObject.setActive(false);
    EXPECT_FALSE(dot.activeInHierarchy());
    EXPECT_FALSE(inWorld(dot));
    lineObject.setActive(true);
    EXPECT_TRUE(dot.activeInHierarchy());
    EXPECT_TRUE(inWorld(dot));
    // Switching the line's component off leaves its dots alone.
    a.line().setEnabled(false);
    EXPECT_TRUE(inWorld(dot));
    a.line().setEnabled(true);
    // A level that ends with its line out of play still gives the next one all its dots.
    lineObject.setActive(false);
    a.reload();
    a.down();
    a.drag(Vec2(0, 600));
    EXPECT_EQ(a.shownDots(), 31);
    EXPECT_TRUE(inWorld(dot));
}
