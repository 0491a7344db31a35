#include <gtest/gtest.h>

#include "tests/app/RenderRun.h"

using testing_support::RenderRun;

namespace {
const std::filesystem::path kSource(LOBSHOT_SOURCE_DIR);

bool near(engine::Color a, engine::Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
std::string show(engine::Color c) { return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")"; }
// How many pixels of the item's box pass the test.
template <class F> int count(const RenderRun::Result& r, const nlohmann::json& item, F test) {
    int n = 0;
    for (float y = item["min"][1]; y <= item["max"][1].get<float>(); y += 2)
        for (float x = item["min"][0]; x <= item["max"][0].get<float>(); x += 2) n += test(r.atScreen(x, y)) ? 1 : 0;
    return n;
}

// Each test renders its own screenshots into build/screenshots/<test>/, where they stay for a look.
class WindowRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto why = RenderRun::unavailable(); !why.empty()) GTEST_SKIP() << why;
    }
    static RenderRun::Result render(const std::string& name, std::vector<std::string> args, std::vector<std::string> env = {}) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto dir = std::filesystem::path(LOBSHOT_BINARY).parent_path() / "screenshots" / info->name();
        std::filesystem::remove_all(dir);  // no saved progress from an earlier run
        return RenderRun::run({{name, std::move(args), std::move(env)}}, dir).at(0);
    }
    static std::string script(const char* name) { return (kSource / "tests/fixtures/app/scripts" / name).string(); }
    static int countItems(const RenderRun::Result& r, const std::string& part, const std::string& kind) {
        int n = 0;
        for (const auto& item : r.drawList["items"])
            n += item["kind"] == kind && item["object"].get<std::string>().find(part) != std::string::npos;
        return n;
    }
    static RenderRun::Result court() {
        return render("court", {"--content-dir", (kSource / "tests/fixtures/app").string(), "--frames", "30"});
    }
};
}  // namespace

TEST_F(WindowRenderTest, CourtShowsItsMeshesLightsAndBlendsInTheRightPlaces) {
    const auto r = court();
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_EQ(r.image.width, 540);
    EXPECT_EQ(r.image.height, 960);
    EXPECT_EQ(r.drawList["screenHeight"], 1920);  // the game lays out on a phone-sized screen
    // The sky: the camera's colour, deepened overhead.
    EXPECT_TRUE(near(r.atScreen(20, 1900), engine::Color(0.498f * 0.72f, 0.769f * 0.8f, 0.937f * 0.92f), 0.05f))
        << show(r.atScreen(20, 1900));

    struct Expect {
        const char* object;
        bool (*test)(engine::Color);
    };
    const Expect expected[] = {
        {"RedCup", [](engine::Color c) { return c.r > 0.5f && c.g < 0.35f && c.b < 0.35f; }},
        {"Basket", [](engine::Color c) { return c.r > 0.5f && c.g > 0.3f && c.b < 0.3f; }},
        {"Ball", [](engine::Color c) { return c.r > 0.6f && c.g > 0.7f && c.b < 0.4f; }},
        {"Flag", [](engine::Color c) { return c.r > 0.7f && c.g < 0.55f && c.b > 0.4f; }},
    };
    for (const auto& e : expected) {
        const auto* item = r.find(e.object);
        ASSERT_NE(item, nullptr) << e.object;
        EXPECT_TRUE(e.test(r.centreOf(*item))) << e.object << " " << show(r.centreOf(*item));
    }
    // The court, lit from above: green, brighter than its shadowed sides would be.
    const auto court = r.atScreen(150, 300);
    EXPECT_GT(court.g, court.r + 0.2f) << show(court);
    // The glass lets the court through with a blue cast.
    const auto* glass = r.find("Glass");
    ASSERT_NE(glass, nullptr);
    const auto behind = r.atScreen(380, glass->at("min")[1].get<float>() + 40);
    EXPECT_GT(behind.b, court.b + 0.1f) << show(behind);
    EXPECT_GT(behind.g, 0.4f) << show(behind);
}

TEST_F(WindowRenderTest, LinesParticlesWorldTextAndTheInterfaceAreVisible) {
    const auto r = court();
    ASSERT_TRUE(r.ok) << r.log;
    auto white = [](engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    auto warm = [](engine::Color c) { return c.r > 0.8f && c.g > 0.5f && c.b < 0.45f; };

    const auto* arc = r.find("Arc", "line");
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(white(r.centreOf(*arc))) << show(r.centreOf(*arc));
    const auto* sparks = r.find("Sparks", "particles");
    ASSERT_NE(sparks, nullptr);
    EXPECT_GT(std::stoi(sparks->at("text").get<std::string>()), 5);
    EXPECT_GT(count(r, *sparks, warm), 3);
    const auto* praise = r.find("Praise", "worldText");
    ASSERT_NE(praise, nullptr);
    EXPECT_GT(count(r, *praise, warm), 40);

    const auto* label = r.find("Canvas/Label", "text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->at("text"), "Level 7");
    EXPECT_GT(count(r, *label, white), 100);

    // A quarter of the radial meter, filled clockwise from the bottom: the lower-left quarter only.
    const auto* meter = r.find("Canvas/Meter", "image");
    ASSERT_NE(meter, nullptr);
    const float x0 = meter->at("min")[0], y0 = meter->at("min")[1], x1 = meter->at("max")[0], y1 = meter->at("max")[1];
    const engine::Color blue(0.227f, 0.482f, 0.835f);
    EXPECT_TRUE(near(r.atScreen(x0 + (x1 - x0) * 0.3f, y0 + (y1 - y0) * 0.3f), blue, 0.05f));
    EXPECT_FALSE(near(r.atScreen(x0 + (x1 - x0) * 0.7f, y0 + (y1 - y0) * 0.7f), blue, 0.2f));
    EXPECT_FALSE(near(r.atScreen(x0 + (x1 - x0) * 0.3f, y0 + (y1 - y0) * 0.7f), blue, 0.2f));
}

TEST_F(WindowRenderTest, SplashFillsTheScreen) {
    const auto r = render("splash", {"--frames", "20"});
    ASSERT_TRUE(r.ok) << r.log;
    const auto* splash = r.find("SplashPicture", "image");
    ASSERT_NE(splash, nullptr) << r.drawList.dump();
    EXPECT_LE(splash->at("min")[0].get<float>(), 0);
    EXPECT_GE(splash->at("max")[1].get<float>(), 1920);
    const auto c = r.atScreen(40, 960);  // beside the emblem
    EXPECT_GT(c.b, c.r + 0.2f) << show(c);
}

TEST_F(WindowRenderTest, GameSceneDrawsItsInterface) {
    const auto r = render("game", {"--frames", "150"});
    ASSERT_TRUE(r.ok) << r.log;
    const auto* bar = r.find("LevelProgressBar/Background", "image");
    ASSERT_NE(bar, nullptr) << r.drawList.dump();
    const auto* number = r.find("LevelProgressBar/CurrentLevel/Number", "text");
    ASSERT_NE(number, nullptr);
    EXPECT_FALSE(number->at("text").get<std::string>().empty());
    // The bar stands out from what is behind it.
    const auto c = r.centreOf(*bar);
    const auto off = r.atScreen(bar->at("min")[0].get<float>() + 10, bar->at("min")[1].get<float>() - 60);
    EXPECT_FALSE(near(c, off, 0.05f)) << show(c) << " vs " << show(off);
}

TEST_F(WindowRenderTest, AimingShowsTheArcItsDotsAndTheLandingSpot) {
    const auto r = render("aim", {"--input-script", script("aim.jsonl"), "--frames", "160"});
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_GE(countItems(r, "DottedLine/Dots/", "mesh"), 5) << r.drawList.dump();
    ASSERT_NE(r.find("LandingSpot", "mesh"), nullptr);
    // The dots stand out light against the court beside them (both under the tutorial's dimming).
    const auto* dot = r.find("DottedLine/Dots/Dot5", "mesh");
    ASSERT_NE(dot, nullptr);
    const auto c = r.centreOf(*dot);
    const auto beside =
        r.atScreen(dot->at("max")[0].get<float>() + 60, (dot->at("min")[1].get<float>() + dot->at("max")[1].get<float>()) * 0.5f);
    EXPECT_GT(c.r + c.g + c.b, beside.r + beside.g + beside.b + 0.6f) << show(c) << " vs " << show(beside);
}

// The autoplayer wins the first level; the picture is taken once the win panel is up.
TEST_F(WindowRenderTest, WinPanelAfterAPlayedLevel) {
    const auto r = render("win", {"--autoplay", "--levels", "1", "--frames", "3600"}, {"LOBSHOT_SCREENSHOT_WHEN=UI/GameWinUI"});
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_EQ(r.log.find("never showed"), std::string::npos) << r.log;
    const auto* panel = r.find("GameWinUI/Panel/Card", "image");
    ASSERT_NE(panel, nullptr) << r.drawList.dump();
    EXPECT_GT(countItems(r, "GameWinUI/", "text"), 2);
    // The panel covers the middle of the screen in its own colour.
    EXPECT_TRUE(near(r.atScreen(100, 960), r.atScreen(980, 960), 0.03f));
    EXPECT_GT(panel->at("max")[0].get<float>() - panel->at("min")[0].get<float>(), 600);
}

// Every ball thrown wide of the cup: the lose panel.
TEST_F(WindowRenderTest, LosePanelAfterMissingWithEveryBall) {
    const auto r = render("lose", {"--input-script", script("lose.jsonl"), "--frames", "2400"}, {"LOBSHOT_SCREENSHOT_WHEN=UI/GameOverUI"});
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_EQ(r.log.find("never showed"), std::string::npos) << r.log;
    ASSERT_NE(r.find("GameOverUI/Panel/Card", "image"), nullptr) << r.drawList.dump();
    EXPECT_GT(countItems(r, "GameOverUI/", "text"), 2);
    EXPECT_EQ(r.find("GameWinUI/Panel/Card", "image"), nullptr);
}

// A frame copied from the still layer looks exactly like one drawn mesh by mesh: the fixture
// court with a cup mid-air, and the game's first level.
TEST_F(WindowRenderTest, TheStillLayerGivesThePictureOfDrawingEveryMesh) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::path(LOBSHOT_BINARY).parent_path() / "screenshots" / info->name();
    std::filesystem::remove_all(dir);
    // Each run from a fresh save, so that both show the first start.
    auto fresh = [&](const char* name, std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", (dir / name).string()});
        return args;
    };
    const std::vector<std::string> court = {"--content-dir", (kSource / "tests/fixtures/app").string(), "--frames", "30"};
    const std::vector<std::string> level = {"--frames", "150"};
    const auto shots = RenderRun::run({{"court-layer", fresh("a", court)},
                                       {"court-direct", fresh("b", court), {"LOBSHOT_STILL_LAYER=0"}},
                                       {"level-layer", fresh("c", level)},
                                       {"level-direct", fresh("d", level), {"LOBSHOT_STILL_LAYER=0"}}},
                                      dir);
    for (std::size_t i = 0; i < shots.size(); i += 2) {
        const auto &layered = shots[i], &direct = shots[i + 1];
        ASSERT_TRUE(layered.ok && direct.ok) << layered.log << direct.log;
        ASSERT_EQ(layered.image.rgb.size(), direct.image.rgb.size());
        int differing = 0;
        for (std::size_t b = 0; b < direct.image.rgb.size(); ++b) differing += std::abs(layered.image.rgb[b] - direct.image.rgb[b]) > 2;
        EXPECT_EQ(differing, 0) << "shot " << i;
    }
}
