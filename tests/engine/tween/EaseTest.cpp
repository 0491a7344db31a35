/*
 * Checks the easing function by itself, with no engine or tween running. A table of hand-computed
 * samples fixes the shape of the curves at inner points, and a loop over the enum then checks both
 * ends of each curve and the clamping beyond them. The two halves complement each other: a wrong
 * formula can still pass through 0 and 1, so the samples are what tell one curve from another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/tween/Ease.h"
#include "tests/support/ParamName.h"

using engine::Ease;

namespace {
// One sample of a curve. expected may leave 0..1, because the back and elastic curves overshoot:
// InBack at 0.5 is -0.0876975.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseAt : public ::testing::TestWithParam<EaseCase> {};
}  // namespace

// In-out samples can be cross-checked against the out samples: InOutBounce at 0.25 is (1 -
// OutBounce(0.5)) / 2 = (1 - 0.765625) / 2 = 0.1171875.
TEST_P(EaseAt, SamplePoint) {
    const auto& c = GetParam();
    EXPECT_NEAR(engine::ease(c.ease, c.t), c.expected, 1e-4f);
}

// Values worked out by hand from the textbook curves (back overshoot 1.70158, in-out back
// 1.70158 × 1.525, elastic period 0.3).
INSTANTIATE_TEST_SUITE_P(EaseCurves, EaseAt,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InSine, 0.5f, 0.292893f},
                                           EaseCase{Ease::OutSine, 0.5f, 0.707107f}, EaseCase{Ease::InOutSine, 0.25f, 0.146447f},
                                           EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                                           EaseCase{Ease::OutQuad, 0.25f, 0.4375f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                                           EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                                           EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                                           EaseCase{Ease::InQuart, 0.5f, 0.0625f}, EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
                                           EaseCase{Ease::InOutQuart, 0.25f, 0.03125f}, EaseCase{Ease::InOutQuart, 0.75f, 0.96875f},
                                           EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                                           EaseCase{Ease::InOutBack, 0.25f, -0.0996818f}, EaseCase{Ease::InOutBack, 0.75f, 1.0996818f},
                                           EaseCase{Ease::InOutBack, 0.5f, 0.5f}, EaseCase{Ease::OutBounce, 0.2f, 0.3025f},
                                           EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f},
                                           EaseCase{Ease::InOutBounce, 0.75f, 0.8828125f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f}),
                         [](const auto& info) {
                             // GoogleTest needs a unique name for each case, and OutQuad or
                             // InOutBack occur more than once, so t has to be part of it.
                             return testing_support::easeName(info.param.ease) + "At" + testing_support::paramNumber(info.param.t);
                         });

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on the enumerators being contiguous from 0 with InOutBounce last; one added after it
    // would not be tested until this bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_NEAR(engine::ease(e, 0), 0, 1e-5f) << i;
        EXPECT_NEAR(engine::ease(e, 1), 1, 1e-5f) << i;
        // Without the clamp a plain square would give 0.25 at -0.5.
        EXPECT_NEAR(engine::ease(e, -0.5f), 0, 1e-5f) << i;  // clamped outside 0..1
        EXPECT_NEAR(engine::ease(e, 1.5f), 1, 1e-5f) << i;
    }
}
