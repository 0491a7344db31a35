// The window's parts that need no display: text layout, the mixer, input mapping, settings,
// and the platform services' guards.
#ifdef LOBSHOT_WINDOW_TESTS
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/window/CurlHttpClient.h"
#include "tests/support/TlsTestServer.h"
#include "app/window/FontAtlas.h"
#include "app/window/InputMapper.h"
#include "app/window/SdlAudioBackend.h"
#include "app/window/SdlUrlOpener.h"
#include "app/window/TextLayout.h"
#include "app/window/UiPainter.h"
#include "app/window/WindowSettings.h"
#include "engine/audio/ClipSynth.h"
#include "game/presentation/ShootTextManager.h"

using window::TextLayout;

namespace {
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct TextLayoutTest : ::testing::Test {
    std::unique_ptr<window::FontAtlas> font;
    void SetUp() override {
        if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no DejaVu font";
        font = std::make_unique<window::FontAtlas>(kFont);
    }
    TextLayout::Result lay(const std::string& text, TextLayout::Options o) { return TextLayout::layout(*font, text, o); }
};

std::filesystem::path scratch(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("lobshot-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}
}  // namespace

TEST_F(TextLayoutTest, WrapsAtSpacesAlignsAndKeepsInsideTheBox) {
    TextLayout::Options o;
    o.fontPx = 40;
    o.box = {300, 400};
    o.h = TextLayout::HAlign::Center;
    o.v = TextLayout::VAlign::Middle;
    const auto one = lay("Perfect", o);
    const auto three = lay("Drag to aim, release to throw", o);
    EXPECT_NEAR(three.size.y, one.size.y * 3, 1);  // three lines in 300 pixels
    for (const auto& q : three.quads) {
        EXPECT_GE(q.min.x, -1);
        EXPECT_LE(q.max.x, 301);
    }
    // Centred both ways: as much room left as right, above as below.
    float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& q : one.quads)
        lo = std::min(lo, q.min.x), hi = std::max(hi, q.max.x), bottom = std::min(bottom, q.min.y), top = std::max(top, q.max.y);
    EXPECT_NEAR(lo, 300 - hi, 4);
    EXPECT_NEAR(bottom, 400 - top, 12);
    EXPECT_EQ(one.quads.size(), 7u);
}

// The shot words keep inside the screen by a width the game reckons without the font: it must
// never fall short of the real one, for every word the game ships.
TEST_F(TextLayoutTest, TheGamesWordWidthBoundHoldsForEveryShotWord) {
    const auto doc =
        nlohmann::json::parse(std::ifstream(std::filesystem::path(LOBSHOT_SOURCE_DIR) / "content/templates/ui/ShotWords.json"));
    const auto& lists = doc["components"][1];
    std::vector<std::string> words{lists["RefereeFailWords_NET"].get<std::string>()};
    for (const char* list : {"PositiveWords", "RefereePositiveWords", "RefereeFailWords"})
        for (const auto& w : lists[list]) words.push_back(w.get<std::string>());
    const int fontSize = 104;
    TextLayout::Options o;
    o.fontPx = fontSize;
    for (auto word : words) {
        for (auto& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const float outline = 8;
        EXPECT_LE(lay(word, o).size.x + outline, ShootTextManager::WordWidth(word, fontSize)) << word;
    }
}

// A shot word shakes in three dimensions, so its box turns away from the screen: it must keep its
// one line at every angle, not wrap into the narrower box it shows.
TEST_F(TextLayoutTest, AWordTurnedAwayFromTheScreenKeepsItsLines) {
    const engine::Vec2 size(416, 170);  // the word's box in canvas units
    const float unit = 0.5f;            // screen pixels per canvas unit
    auto lines = [&](window::UiPainter::Frame f) {
        const auto scale = window::UiPainter::textScale(f, size);
        TextLayout::Options o;
        o.fontPx = 104 * scale.px;
        o.box = scale.box;
        const auto laid = lay("WIDE!", o);
        return laid.size.y / (scale.px * 104);
    };
    const float flat = lines({{0, 0}, {size.x * unit, 0}, {0, size.y * unit}});
    for (float deg = 0; deg < 90; deg += 10) {
        const float c = std::cos(glm::radians(deg)), s = std::sin(glm::radians(deg));
        // Turned about the vertical axis and then spun in the screen's plane.
        const engine::Vec2 ex = engine::Vec2(c, s) * size.x * unit * c, ey = engine::Vec2(-s, c) * size.y * unit;
        EXPECT_NEAR(lines({{0, 0}, ex, ey}), flat, 1e-3f) << deg << " degrees";
        EXPECT_NEAR(lines({{0, 0}, ey * (size.x / size.y), ex * (size.y / size.x)}), flat, 1e-3f) << deg << " degrees, tipped";
    }
}

TEST_F(TextLayoutTest, ColourTagsTintTheirSpanAndOtherTagsVanish) {
    TextLayout::Options o;
    o.fontPx = 30;
    o.color = engine::Color(1, 1, 1, 0.5f);
    const auto r = lay("a<color=#ff0000>b</color><b>c</b>", o);
    ASSERT_EQ(r.quads.size(), 3u);
    EXPECT_EQ(r.quads[0].color, engine::Color(1, 1, 1, 0.5f));
    EXPECT_EQ(r.quads[1].color, engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(r.quads[2].color, engine::Color(1, 1, 1, 0.5f));
    EXPECT_EQ(lay("x < y <notatag>", o).quads.size(), 12u);   // unknown tags stay text
    EXPECT_EQ(lay("\xc3\xa9t\xc3\xa9", o).quads.size(), 3u);  // UTF-8
    EXPECT_EQ(lay("\xff\xfe", o).quads.size(), 2u);           // broken bytes draw as replacements
    EXPECT_TRUE(lay("", o).quads.empty());
}

TEST(MixerTest, VolumePitchLoopAndTheListenerShapeTheMix) {
    window::SdlAudioBackend mixer(22050, 1);  // no device: mix by hand at the clips' own rate
    auto clip = std::make_shared<engine::AudioClip>("flat", 22050, std::vector<float>(100, 0.5f));
    std::vector<float> out(200);

    mixer.start(1, clip, {1, 1, false});
    mixer.mix(out.data(), 200);
    EXPECT_NEAR(out[10], 0.4f, 1e-4f);  // full volume leaves headroom
    EXPECT_EQ(out[150], 0.0f);          // over after its samples, and gone
    mixer.mix(out.data(), 10);
    EXPECT_EQ(out[0], 0.0f);

    mixer.start(2, clip, {0.5f, 2, true});
    mixer.setMasterVolume(0.5f);
    mixer.mix(out.data(), 200);
    EXPECT_NEAR(out[10], 0.1f, 1e-4f);
    EXPECT_NEAR(out[180], 0.1f, 1e-4f);  // looping at twice the speed
    // A stop ramps down over a few milliseconds: no step, then silence.
    mixer.stop(2);
    mixer.mix(out.data(), 200);
    EXPECT_NEAR(out[0], 0.1f, 0.01f);
    EXPECT_LT(out[150], out[10]);
    for (int i = 1; i < 200; ++i) EXPECT_LE(std::abs(out[i] - out[i - 1]), 0.01f);
    mixer.mix(out.data(), 100);
    EXPECT_EQ(out[99], 0.0f);

    // Many loud voices stay inside the sample range.
    mixer.setMasterVolume(1);
    for (int v = 10; v < 30; ++v) mixer.start(v, clip, {1, 1, true});
    mixer.mix(out.data(), 50);
    EXPECT_LE(out[20], 1.0f);
    EXPECT_GT(out[20], 0.9f);
}

// A clip still being made on the side: its voice runs on in silence and is heard from where it
// has got to once the samples are there, so a first play never waits.
TEST(MixerTest, AVoiceWhoseSamplesAreNotMadeYetKeepsTimeInSilence) {
    window::SdlAudioBackend mixer(100, 1);
    auto ramp = std::make_shared<engine::AudioClip>("ramp", 100, 100, [] {
        std::vector<float> v(100);
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<float>(i) / 100;
        return v;
    });
    std::vector<float> out(40);
    mixer.start(1, ramp, {1, 1, false});
    mixer.mix(out.data(), 40);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0; }));
    EXPECT_FALSE(ramp->ready());  // the mixer never makes them itself
    ramp->samples();
    mixer.mix(out.data(), 40);
    EXPECT_NEAR(out[0], 0.4f * 0.8f, 1e-3f);  // sample 40, under the headroom
    mixer.mix(out.data(), 40);
    EXPECT_EQ(out[30], 0.0f);  // over at its end as if heard throughout
}

// Every cue the game has, all at once at full volume: the mix stays inside full scale.
TEST(MixerTest, EveryCueAtOnceNeverExceedsFullScale) {
    window::SdlAudioBackend mixer(22050, 1);
    engine::ClipSynth::makeAll();
    int id = 1;
    for (const auto& name : engine::ClipSynth::names()) mixer.start(id++, engine::ClipSynth::find(name), {1, 1, false});
    std::vector<float> out(22050);
    float peak = 0;
    for (int block = 0; block < 3; ++block) {
        mixer.mix(out.data(), static_cast<int>(out.size()));
        for (float v : out) peak = std::max(peak, std::abs(v));
    }
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.0f);
}

TEST(InputMapperTest, MouseAndFingerBecomeTheFirstTouchInScreenPixelsFromTheBottom) {
    window::InputMapper m;
    m.setSizes(540, 960, 1080, 1920);
    engine::Input input;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 270, e.button.y = 240;
    m.handle(e, input);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_NEAR(input.getTouch(0).position.x, 541, 1);
    EXPECT_NEAR(input.getTouch(0).position.y, 1439, 1);

    // SDL's mouse copy of a touch is ignored; the finger itself counts.
    e.type = SDL_MOUSEBUTTONUP;
    e.button.which = SDL_TOUCH_MOUSEID;
    m.handle(e, input);
    input.beginFrame();
    EXPECT_TRUE(input.getMouseButton(0));
    e.button.which = 0;
    m.handle(e, input);
    input.beginFrame();
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7, e.tfinger.x = 0.25f, e.tfinger.y = 0.75f;
    m.handle(e, input);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_NEAR(input.getTouch(0).position.x, 270, 1);
    EXPECT_NEAR(input.getTouch(0).position.y, 480, 1);
    EXPECT_EQ(window::InputMapper::keyOf(SDLK_SPACE), engine::Key::Space);
    EXPECT_EQ(window::InputMapper::keyOf(SDLK_q), std::nullopt);
}

TEST(WindowSettingsTest, KeepsTheRestOfTheFileAndNeverOverwritesABrokenOne) {
    const auto file = scratch("settings.json");
    std::ofstream(file) << R"({"analytics": false, "window": {"width": 1}})";
    ASSERT_TRUE(window::WindowSettings::save(file, 600, 1000));
    const auto doc = nlohmann::json::parse(std::ifstream(file));
    EXPECT_EQ(doc["analytics"], false);
    EXPECT_EQ(doc["window"]["width"], 600);
    EXPECT_EQ(doc["window"]["height"], 1000);

    std::ofstream(file) << "{ not json";
    std::string error;
    EXPECT_FALSE(window::WindowSettings::save(file, 600, 1000, &error));
    EXPECT_NE(error.find("not a JSON object"), std::string::npos);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{ not json");

    std::filesystem::remove(file);
    EXPECT_TRUE(window::WindowSettings::save(file, 540, 960));  // made when missing
}

TEST(PlatformGuardsTest, OnlyWebAddressesLeaveTheGame) {
    for (const char* ok : {"https://example.org/x?y=1", "http://example.org"}) EXPECT_TRUE(window::SdlUrlOpener::acceptable(ok)) << ok;
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://x\n--option", "", "market://details?id=x"})
        EXPECT_FALSE(window::SdlUrlOpener::acceptable(bad)) << bad;

    window::CurlHttpClient http;
    engine::HttpResponse got;
    bool done = false;
    http.get("file:///etc/passwd", 1, [&](const engine::HttpResponse& r) { got = r, done = true; });
    EXPECT_FALSE(done);  // replies come from poll(), on the caller's thread
    http.poll();
    ASSERT_TRUE(done);
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.error, "only https addresses are fetched");
}

TEST(PlatformGuardsTest, HttpRepliesFromTheWorkerArriveInPoll) {
    const testing_support::TestAuthority tls;
    testing_support::TlsTestServer server(
        tls, [](const httplib::Request&, httplib::Response& res) { res.set_content("2024-01-02 03:04:05", "text/plain"); });
    window::CurlHttpClient http(tls.authority.string());
    std::optional<engine::HttpResponse> reply;
    const auto caller = std::this_thread::get_id();
    std::thread::id calledOn;
    http.get(server.url("/MobileGames/time.php"), 5,
             [&](const engine::HttpResponse& r) { reply = r, calledOn = std::this_thread::get_id(); });
    EXPECT_FALSE(reply);
    // Real network work: wait for it, with a generous ceiling in case it never comes.
    for (int i = 0; i < 200 && !reply; ++i) {
        http.waitForReply(std::chrono::milliseconds(100));
        http.poll();
    }
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->ok) << reply->error;
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "2024-01-02 03:04:05");
    EXPECT_EQ(calledOn, caller);
}
#endif
