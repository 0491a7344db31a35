#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/store/Store.h"
#include "tests/app/RenderRun.h"

using testing_support::RenderRun;

// Pictures of what a player sees on each screen, checked where the draw list says the new
// looks are: the title emblem, textured courts and stands, the puff of a cup, the ad card,
// the settings switches. The PNGs stay in build/screenshots/<test>/ for a look.
namespace {
const std::filesystem::path kSource(LOBSHOT_SOURCE_DIR);

float luma(engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
std::string show(engine::Color c) { return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")"; }

// Spread of brightness over a grid of points inside a box of the screen (engine pixels).
float spread(const RenderRun::Result& r, float x0, float y0, float x1, float y1) {
    float lo = 1, hi = 0;
    for (int j = 0; j <= 12; ++j)
        for (int i = 0; i <= 12; ++i) {
            const float l = luma(r.atScreen(x0 + (x1 - x0) * static_cast<float>(i) / 12, y0 + (y1 - y0) * static_cast<float>(j) / 12));
            lo = std::min(lo, l), hi = std::max(hi, l);
        }
    return hi - lo;
}

class ScreensRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto why = RenderRun::unavailable(); !why.empty()) GTEST_SKIP() << why;
    }
    static std::filesystem::path dir(const std::string& sub = {}) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::path(LOBSHOT_BINARY).parent_path() / "screenshots" / info->name() / sub;
    }
    // One picture in its own session, with saved keys written beforehand.
    static RenderRun::Result render(const std::filesystem::path& where, const std::string& name, std::vector<std::string> args,
                                    std::vector<std::string> env = {}, const std::vector<std::pair<std::string, float>>& saved = {}) {
        std::filesystem::remove_all(where);
        if (!saved.empty()) {
            std::filesystem::create_directories(where / "data" / "lobshot");
            auto store = engine::Store::open(where / "data" / "lobshot" / "store.sqlite3");
            // Whole numbers are saved as integers, the wheel meter as the fraction it is.
            for (const auto& [key, value] : saved)
                key == "SpinFloat" ? store->setFloat(key, value) : store->setInt(key, static_cast<int>(value));
        }
        return RenderRun::run({{name, std::move(args), std::move(env)}}, where).at(0);
    }
    static std::string script(const char* name) { return (kSource / "tests/fixtures/app/scripts" / name).string(); }
    static const nlohmann::json& item(const RenderRun::Result& r, const std::string& suffix, const std::string& kind = {}) {
        const auto* found = r.find(suffix, kind);
        if (!found) throw std::runtime_error("nothing drawn for " + suffix);
        return *found;
    }
};
}  // namespace

TEST_F(ScreensRenderTest, SplashShowsTheNameAndTheBallAndCourtEmblem) {
    const auto r = render(dir(), "splash", {"--frames", "28"});
    ASSERT_TRUE(r.ok) << r.log;
    const auto& name = item(r, "Title/Name", "text");
    EXPECT_EQ(name["text"], "lobshot");
    const auto ball = r.centreOf(item(r, "Title/Ball", "image"));
    EXPECT_TRUE(ball.r > 0.6f && ball.g > 0.7f && ball.b < 0.4f) << show(ball);
    const auto& disc = item(r, "Title/Emblem", "image");
    const auto green = r.atScreen(disc["min"][0].get<float>() + 90, (disc["min"][1].get<float>() + disc["max"][1].get<float>()) * 0.5f);
    EXPECT_GT(green.g, green.r + 0.15f) << show(green);
    // White court lines cross the disc; the backdrop is brighter at the top than at the bottom.
    const auto& court = item(r, "Title/EmblemCourt", "image");
    int white = 0;
    for (float x = court["min"][0]; x < court["max"][0].get<float>(); x += 3)
        white += luma(r.atScreen(x, (court["min"][1].get<float>() + court["max"][1].get<float>()) * 0.5f)) > 0.85f;
    EXPECT_GE(white, 3);
    EXPECT_GT(luma(r.atScreen(540, 1880)), luma(r.atScreen(540, 40)) + 0.03f);
}

// Every environment's court carries a surface that varies across it, and the sky above the
// courts without stands runs from deep to pale; the hard court has tiered stands of two colours.
TEST_F(ScreensRenderTest, EachEnvironmentShowsATexturedCourtAndItsBackdrop) {
    const char* names[] = {"hard", "beach", "ice", "park"};
    for (int e = 0; e < 4; ++e) {
        SCOPED_TRACE(names[e]);
        const auto r = render(dir(names[e]), names[e], {"--frames", "150"}, {}, {{"CurrentEnvironmentCounter", static_cast<float>(e)}});
        ASSERT_TRUE(r.ok) << r.log;
        ASSERT_NE(r.find("CourtSurface", "mesh"), nullptr);
        // A patch of the court between the ball and the cup, clear of the lines, the targets and
        // the tutorial's caption.
        const float x0 = 200, x1 = 420, y0 = 760, y1 = 900;
        EXPECT_GT(spread(r, x0, y0, x1, y1), 0.04f) << show(r.atScreen(x0, y0));
        EXPECT_LT(spread(r, x0, y0, x1, y1), 0.5f);  // grain, not noise
        if (e == 0) {
            const auto& low = item(r, "Tiers/Tier1", "mesh");
            const auto& high = item(r, "Tiers/Tier2", "mesh");
            const float x = 200;
            const auto a = r.atScreen(x, (low["min"][1].get<float>() + low["max"][1].get<float>()) * 0.5f);
            const auto b = r.atScreen(x, (high["min"][1].get<float>() + high["max"][1].get<float>()) * 0.5f);
            EXPECT_GT(std::abs(luma(a) - luma(b)), 0.03f) << show(a) << " vs " << show(b);
            EXPECT_EQ(r.find("Scoreboard"), nullptr);  // no dark box behind the progress bar
        } else {
            EXPECT_LT(luma(r.atScreen(540, 1915)), luma(r.atScreen(540, 1650)) - 0.03f);
        }
    }
}

TEST_F(ScreensRenderTest, CupHitLeavesAPuffOfParticles) {
    const auto r = render(dir(), "puff", {"--autoplay", "--levels", "1", "--frames", "3600"},
                          {"LOBSHOT_SCREENSHOT_WHEN=Puff", "LOBSHOT_SCREENSHOT_AFTER=0.15"});
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_EQ(r.log.find("never showed"), std::string::npos) << r.log;
    const auto& puff = item(r, "Puff", "particles");
    EXPECT_GT(std::stoi(puff["text"].get<std::string>()), 10);
    int light = 0;
    for (float y = puff["min"][1]; y <= puff["max"][1].get<float>(); y += 3)
        for (float x = puff["min"][0]; x <= puff["max"][0].get<float>(); x += 3) light += luma(r.atScreen(x, y)) > 0.8f;
    EXPECT_GT(light, 20);
}

// The fifth win fills the meter: the wheel comes up, its segments in their own colours.
TEST_F(ScreensRenderTest, WheelComesUpAfterTheWinThatFillsTheMeter) {
    const auto r = render(dir(), "wheel", {"--autoplay", "--levels", "1", "--frames", "3600"},
                          {"LOBSHOT_SCREENSHOT_WHEN=UI/RewardWheel/Blocker"}, {{"SpinFloat", 0.8f}});
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_EQ(r.log.find("never showed"), std::string::npos) << r.log;
    const auto& wheel = item(r, "RewardWheel/Content/Wheel/Rotor", "image");
    EXPECT_GT(wheel["min"][0].get<float>(), -10);  // moved in, on the screen
    EXPECT_LT(wheel["max"][0].get<float>(), 1090);
    const float cx = (wheel["min"][0].get<float>() + wheel["max"][0].get<float>()) * 0.5f;
    const float cy = (wheel["min"][1].get<float>() + wheel["max"][1].get<float>()) * 0.5f;
    const float radius = (wheel["max"][0].get<float>() - wheel["min"][0].get<float>()) * 0.3f;
    float lo = 1, hi = 0;
    for (int k = 0; k < 16; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 16;
        const float l = luma(r.atScreen(cx + radius * std::cos(a), cy + radius * std::sin(a)));
        lo = std::min(lo, l), hi = std::max(hi, l);
    }
    EXPECT_GT(hi - lo, 0.1f);
}

TEST_F(ScreensRenderTest, VideoAdIsAMovingCardWithCountdownProgressAndCloseInTheCorner) {
    const auto r = render(dir(), "video", {"--input-script", script("video.jsonl"), "--frames", "2400"},
                          {"LOBSHOT_SCREENSHOT_WHEN=HouseAds/Panel", "LOBSHOT_SCREENSHOT_AFTER=2"});
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_EQ(r.log.find("never showed"), std::string::npos) << r.log;
    const auto& ball = item(r, "Ad/Field/Ball", "image");
    const auto c = r.centreOf(ball);
    EXPECT_TRUE(c.r > 0.6f && c.g > 0.7f && c.b < 0.45f) << show(c);
    const auto& fill = item(r, "Ad/Progress/Fill", "image");
    // Two seconds into the video: part of the bar is filled, from the left.
    const float y = (fill["min"][1].get<float>() + fill["max"][1].get<float>()) * 0.5f;
    const auto left = r.atScreen(fill["min"][0].get<float>() + 20, y), right = r.atScreen(fill["max"][0].get<float>() - 20, y);
    EXPECT_GT(left.r, right.r + 0.3f) << show(left) << " vs " << show(right);
    const auto& close = item(r, "Panel/Close", "image");
    EXPECT_GT(close["min"][0].get<float>(), 900);
    EXPECT_GT(close["min"][1].get<float>(), 1700);
    EXPECT_NE(item(r, "Panel/Countdown/Label", "text")["text"].get<std::string>().find("Reward in"), std::string::npos);
}

// Half a second after the win panel opens: coins on their way from the reward up to the counter,
// which has not counted them all yet.
TEST_F(ScreensRenderTest, WinCoinsFlyToTheCounterWhichCountsUp) {
    const auto r = render(dir(), "coins", {"--autoplay", "--levels", "1", "--frames", "3600"},
                          {"LOBSHOT_SCREENSHOT_WHEN=UI/GameWinUI", "LOBSHOT_SCREENSHOT_AFTER=0.5"});
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_EQ(r.log.find("never showed"), std::string::npos) << r.log;
    const auto& from = item(r, "Panel/Reward/CoinIcon", "image");
    const auto& to = item(r, "CoinCounter/CoinIcon", "image");
    const float lowest = from["max"][1].get<float>(), highest = to["min"][1].get<float>();
    int flying = 0;
    for (const auto& coin : r.drawList["items"]) {
        if (coin["object"].get<std::string>().find("GameWinUI/CoinFlight/Coin") == std::string::npos) continue;
        const float y = (coin["min"][1].get<float>() + coin["max"][1].get<float>()) * 0.5f;
        if (y < lowest || y > highest + 300) continue;  // between the reward and the counter
        const auto c = r.centreOf(coin);
        EXPECT_TRUE(c.r > 0.6f && c.g > 0.4f && c.b < 0.4f) << "gold " << show(c);
        ++flying;
    }
    EXPECT_GE(flying, 2) << r.drawList.dump();
    const int reward = std::stoi(item(r, "Panel/Reward/CoinText", "text")["text"].get<std::string>().substr(2));
    EXPECT_LT(std::stoi(item(r, "CoinCounter/CoinLabel", "text")["text"].get<std::string>()), reward);
}

// The interstitial is a poster of its own, not the video card: cups, a ball in the air, a play
// button and a ring round the close button filling while the close is held back.
TEST_F(ScreensRenderTest, InterstitialIsAnAnimatedPosterWithTheCloseCountdown) {
    const auto r = render(dir(), "interstitial", {"--input-script", script("interstitial.jsonl"), "--frames", "600"},
                          {"LOBSHOT_SCREENSHOT_WHEN=HouseAds/Panel", "LOBSHOT_SCREENSHOT_AFTER=0.6"});
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_EQ(r.log.find("never showed"), std::string::npos) << r.log;
    EXPECT_EQ(r.find("Panel/Ad", "image"), nullptr) << "no video card";
    const auto card = r.centreOf(item(r, "Poster/Card", "image"));
    const auto play = r.centreOf(item(r, "Poster/Card/Play", "image"));
    EXPECT_GT(play.g, play.r + 0.3f) << show(play);
    const auto& cup = item(r, "Poster/Card/Scene/Cup", "image");
    const auto c = r.atScreen((cup["min"][0].get<float>() + cup["max"][0].get<float>()) * 0.5f, cup["min"][1].get<float>() + 30);
    EXPECT_TRUE(c.r > 0.6f && c.g < 0.35f) << "red cup " << show(c);
    const auto ball = r.centreOf(item(r, "Poster/Card/Scene/Ball", "image"));
    EXPECT_TRUE(ball.r > 0.6f && ball.g > 0.7f && ball.b < 0.45f) << show(ball);
    EXPECT_FALSE(std::abs(card.r - play.r) < 0.1f && std::abs(card.g - play.g) < 0.1f);
    const auto& ring = item(r, "Poster/CloseRing", "image");
    const auto& close = item(r, "Panel/Close", "image");
    EXPECT_LE(ring["min"][0].get<float>(), close["min"][0].get<float>());
    EXPECT_GE(ring["max"][1].get<float>(), close["max"][1].get<float>());
    EXPECT_NE(item(r, "Panel/Countdown/Label", "text")["text"].get<std::string>().find("Close in"), std::string::npos);
}

TEST_F(ScreensRenderTest, SettingsShowDistinctSwitchIconsAndTheFrameReadOut) {
    const auto r = render(dir(), "settings", {"--input-script", script("settings.jsonl"), "--frames", "260"}, {"LOBSHOT_FRAME_OVERLAY=1"});
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_EQ(item(r, "SettingsPanel/SoundButton/Icon", "image")["text"], "speakeroff");
    EXPECT_EQ(item(r, "SettingsPanel/VibrationButton/Icon", "image")["text"], "vibrate");
    // The read-out: light glyphs on a dark plate in the top-left corner.
    int lit = 0;
    for (float x = 30; x < 500; x += 2) lit += r.atScreen(x, 1870).r > 0.8f && r.atScreen(x, 1870).b < 0.6f;
    EXPECT_GT(lit, 10);
}

// The hint over the player on a match court, where the camera stands close behind them, reads
// whole on a tall and on a 3:4 screen instead of running off both edges.
TEST_F(ScreensRenderTest, TheServeHintOnAMatchCourtFitsTheScreen) {
    const std::vector<std::string> serving = {"--autoplay", "--from-level", "18", "--seed", "1", "--set", "FirstTimeShowToturial=false",
                                              "--frames",   "258"};
    std::filesystem::remove_all(dir());
    const auto shots = RenderRun::run({{"tall", serving, {"LOBSHOT_WINDOW_WIDTH=540", "LOBSHOT_WINDOW_HEIGHT=960"}},
                                       {"wide", serving, {"LOBSHOT_WINDOW_WIDTH=600", "LOBSHOT_WINDOW_HEIGHT=800"}}},
                                      dir());
    for (const auto& r : shots) {
        ASSERT_TRUE(r.ok) << r.log;
        const auto& hint = item(r, "Player/SwipeLabel", "worldText");
        const float width = r.drawList.value("screenWidth", 0.0f);
        EXPECT_GE(hint["min"][0].get<float>(), 0) << hint.dump();
        EXPECT_LE(hint["max"][0].get<float>(), width) << hint.dump();
        EXPECT_GT(hint["max"][0].get<float>() - hint["min"][0].get<float>(), width * 0.3f) << "the hint is up and readable";
    }
}
