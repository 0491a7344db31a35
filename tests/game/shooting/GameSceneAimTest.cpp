/*
 * Checks the aiming parts as the real game content wires them, where other aim tests build their
 * own fixture. The first test loads the "Game" scene, waits for start-up and follows the
 * references from the controller to the aim point, the landing marks, the dots and their markers.
 * The second loads one level of each kind and checks whether the aim point and the first-run hint
 * are shown.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/shooting/BallTargetEndPosition.h"
#include "game/shooting/DotInLine.h"
#include "game/shooting/DottedLine.h"
#include "game/shooting/LastDotCollider.h"
#include "game/shooting/NewBallController2.h"
#include "game/shooting/SetLineXTargetMaterials.h"
#include "tests/game/core/LevelFixture.h"
#include "tests/support/TestEngine.h"

// The shipped "Game" scene: the controller, its aim point and the 30 dots with their markers.
TEST(DottedLineGameSceneTest, GameSceneCarriesTheControllerTheAimPointAndADotPerArcPoint) {
    testing_support::TestEngine t;
    t.engine.scenes().loadScene("Game");
    // The first ball is bound after a start-up wait, so the checks need the scene to have run for
    // a while.
    t.seconds(1);
    EXPECT_EQ(t.errors(), 0) << t.logText();

    auto& c = *NewBallController2::inst();
    auto& aim = c.target->gameObject();
    EXPECT_EQ(aim.tag(), "BallTargetEndPosition");
    EXPECT_TRUE(aim.getComponent<BallTargetEndPosition>());
    ASSERT_TRUE(aim.getComponent<engine::SphereCollider>());
    EXPECT_TRUE(aim.getComponent<engine::SphereCollider>()->isTrigger());
    auto* end = aim.getComponentInChildren<LastDotCollider>();
    ASSERT_TRUE(end);
    ASSERT_EQ(end->transform().childCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(end->transform().child(i)->localPosition().y, LastDotCollider::kShownHeight);
    // The level's first ball is bound and the aim point rests on it.
    ASSERT_TRUE(c.boundBall());
    // Resting on the ball means there is no arc to draw until the first drag.
    EXPECT_LT(glm::distance(c.target->position(), c.boundBall()->position()), 1e-4f);

    auto& line = *DottedLine::inst();
    ASSERT_EQ(line.createdDots.size(), 31u);
    for (int i = 0; i < 30; ++i) {
        auto& dot = *line.createdDots[i];
        EXPECT_FALSE(dot.activeSelf());
        EXPECT_EQ(dot.getComponent<DotInLine>()->index, i);
        EXPECT_TRUE(dot.getComponent<engine::SphereCollider>()->isTrigger());
        auto& marker = *dot.child(0);
        auto* m = marker.getComponent<SetLineXTargetMaterials>();
        ASSERT_TRUE(m);
        // The dot must point to the component on its own marker; a link to another dot's marker
        // would light up the wrong place.
        EXPECT_EQ(dot.getComponent<DotInLine>()->setLineXTargetMaterials.get(), m);
        EXPECT_FALSE(marker.activeSelf());
        EXPECT_TRUE(marker.getComponent<engine::SphereCollider>()->isTrigger());
        // A material missing from the content would show here as a null reference.
        EXPECT_TRUE(m->RedMat && m->GreenMat && m->whiteMat);
        EXPECT_EQ(m->meshRenderer.get(), marker.getComponent<engine::MeshRenderer>());
    }
}

// Levels thrown some other way, or only watched, put the aim point and its landing ring away;
// a watched level also keeps the first-run hint for the first level that is thrown.
TEST(DottedLineGameSceneTest, TheAimPointAndTheHintShowOnlyWhereTheAimedThrowPlays) {
    struct Case {
        int level;
        const char* kind;
        bool aimShown, hintShown;
    };
    for (const Case& c : {Case{1, "aimed", true, true}, Case{12, "zombie wave", false, false}, Case{15, "flick", false, true},
                          Case{39, "drawn route", false, true}}) {
        SCOPED_TRACE(c.kind);
        level_testing::Levels l(1, std::filesystem::path());
        l.loadLevel(c.level);
        l.t.seconds(1);
        // The whole parent chain counts here, so the point is also hidden when an object above it
        // is switched off.
        EXPECT_EQ(NewBallController2::inst()->target->gameObject().activeInHierarchy(), c.aimShown);
        EXPECT_EQ(Tolvan::ZovoDade::GameManager::Instance()->ShowToturial->activeSelf(), c.hintShown);
        // The stored word is "false" once the hint has been shown and "true" while it is still to
        // come. The empty default matches neither, so the level must have written the key.
        EXPECT_EQ(l.store().getString("FirstTimeShowToturial", ""), c.hintShown ? "false" : "true");
    }
}
