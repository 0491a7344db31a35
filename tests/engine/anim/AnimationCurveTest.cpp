/*
 * Pins down how a curve is evaluated, first for curves built in code and then for curves read from
 * JSON keys through readField. It also checks that malformed key lists are refused with a
 * ContentError.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include "engine/content/FieldCodec.h"
#include "engine/content/LoadContext.h"
#include "tests/support/TestEngine.h"

using engine::AnimationCurve;

TEST(AnimationCurveTest, HoldsItsEndsAndFollowsItsSegments) {
    const auto line = AnimationCurve::linear(0, 0, 1, 1);
    const auto flat = AnimationCurve::constant(0, 1, 1);
    struct Case {
        float t, line, flat;
    };
    // Times before the first key and after the last are held at the end values, so -1 gives 0 and
    // 900 gives 1 on the line.
    for (const Case c : {Case{-1, 0, 1}, {0, 0, 1}, {0.25f, 0.25f, 1}, {0.5f, 0.5f, 1}, {1, 1, 1}, {1.001f, 1, 1}, {900, 1, 1}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(line.evaluate(c.t), c.line, 1e-6f);
        EXPECT_NEAR(flat.evaluate(c.t), c.flat, 1e-6f);
    }
    EXPECT_EQ(AnimationCurve().evaluate(3), 0);
}

TEST(AnimationCurveTest, ContentKeysWithoutSlopesMakeStraightSegments) {
    testing_support::TestEngine t;
    engine::LoadContext ctx(t.engine.content(), "test");
    AnimationCurve c;
    engine::readField(c, engine::Json::parse(R"([[0, 0], [0.5, 1], {"time": 1, "value": 0}])"), ctx);
    // 0.25 lies halfway from (0, 0) to (0.5, 1), so a straight segment gives 0.5.
    EXPECT_NEAR(c.evaluate(0.25f), 0.5f, 1e-6f);
    EXPECT_NEAR(c.evaluate(0.75f), 0.5f, 1e-6f);
    // Given slopes shape the segment: flat at both ends is an ease in and out.
    engine::readField(c, engine::Json::parse(R"([[0, 0, 0, 0], [1, 1, 0, 0]])"), ctx);
    EXPECT_NEAR(c.evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_LT(c.evaluate(0.1f), 0.1f);
    // In order: not a list, no keys, a key without a value, times running backwards, an object key
    // without a value.
    for (const char* bad : {R"(3)", R"([])", R"([[0]])", R"([[1, 0], [0, 1]])", R"([{"time": 0}])"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(engine::readField(c, engine::Json::parse(bad), ctx), engine::ContentError);
    }
}
