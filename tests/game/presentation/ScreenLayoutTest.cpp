#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/HouseAdLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/meta/LockerObjectClicked.h"
#include "game/meta/LockerSceneManager.h"
#include "game/presentation/ShootTextManager.h"
#include "game/rewards/SpinWheel.h"
#include "tests/game/modes/ClimbFixture.h"
#include "tests/game/rewards/RewardsFixture.h"

using rewards_testing::Rewards;

namespace {

// Calls back with every element drawn under the interface that is shown: its path, its screen box,
// and whether it is a full-screen backdrop.
void eachShown(Rewards& r, engine::GameObject& root, const std::function<void(const std::string&, const engine::Rect&, bool)>& seen) {
    auto& ui = r.t.engine.system<engine::UiSystem>();
    const auto& e = r.t.engine;
    const engine::Vec2 screen(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()));
    std::function<void(engine::GameObject&, const std::string&)> walk = [&](engine::GameObject& g, const std::string& path) {
        if (!g.activeInHierarchy()) return;
        auto* rect = g.getComponent<engine::RectTransform>();
        auto* graphic = g.getComponent<engine::Graphic>();
        if (rect && graphic && graphic->enabled()) {
            const auto box = ui.screenRect(*rect);
            seen(path, box, box.size.x >= screen.x - 1 && box.size.y >= screen.y - 1);
        }
        for (auto* child : g.transform().children()) walk(child->gameObject(), path + "/" + child->gameObject().name());
    };
    walk(root, root.name());
}

// Every element that reaches into the banner strip, as "path: bottom". Full-screen backdrops are
// allowed: the banner covers them anyway.
std::vector<std::string> underTheBanner(Rewards& r, engine::GameObject& root) {
    const float bannerTop = engine::HouseAdLayer::kBannerHeight * r.t.engine.system<engine::UiSystem>().scaleFactor();
    const float width = static_cast<float>(r.t.engine.screenWidth());
    std::vector<std::string> found;
    eachShown(r, root, [&](const std::string& path, const engine::Rect& box, bool backdrop) {
        const bool onScreen = box.max().x > 0 && box.min.x < width;
        if (!backdrop && onScreen && box.min.y < bannerTop - 0.5f) found.push_back(path + ": " + std::to_string(box.min.y));
    });
    return found;
}

// Every element on the screen that one of its edges cuts off, as "path: box".
std::vector<std::string> cutOff(Rewards& r, engine::GameObject& root) {
    const engine::Vec2 screen(static_cast<float>(r.t.engine.screenWidth()), static_cast<float>(r.t.engine.screenHeight()));
    std::vector<std::string> found;
    eachShown(r, root, [&](const std::string& path, const engine::Rect& box, bool backdrop) {
        const bool onScreen = box.max().x > 0 && box.min.x < screen.x && box.max().y > 0 && box.min.y < screen.y;
        const bool inside = box.min.x >= -1 && box.min.y >= -1 && box.max().x <= screen.x + 1 && box.max().y <= screen.y + 1;
        if (!backdrop && onScreen && !inside)
            found.push_back(path + ": " + std::to_string(box.min.x) + "," + std::to_string(box.min.y) + " " + std::to_string(box.max().x) +
                            "," + std::to_string(box.max().y));
    });
    return found;
}

// The controls along the top of the play screen.
const char* const kTopControls[] = {"UI/PlayScreen/SettingsPanel/SettingsButton",
                                    "UI/PlayScreen/SettingsPanel/RestartButton",
                                    "UI/PlayScreen/SettingsPanel/SoundButton",
                                    "UI/PlayScreen/SettingsPanel/VibrationButton",
                                    "UI/PlayScreen/LevelProgressBar/CurrentLevel",
                                    "UI/PlayScreen/LevelProgressBar/NextLevel",
                                    "UI/PlayScreen/CoinCounter",
                                    "UI/DailyRewards/OpenButton"};

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

}  // namespace

// The banner strip along the bottom hides nothing of the game, on every screen it shows beside.
TEST(ScreenLayoutTest, NothingLiesUnderTheBanner) {
    struct Screen {
        const char* name;
        std::function<void(Rewards&)> open;
    };
    const Screen screens[] = {
        {"play screen", [](Rewards&) {}},
        {"win panel",
         [](Rewards& r) {
             r.win();
             r.t.seconds(4);  // the next-level button has come
         }},
        {"lose panel, no target hit", [](Rewards& r) { r.lose(); }},
        {"lose panel, a target hit",
         [](Rewards& r) {
             r.hitATarget();
             r.lose();
         }},
        {"wheel with its prize panel",
         [](Rewards& r) {
             SpinWheel::inst()->ShowContent();
             r.at("UI/RewardWheel/Content/PrizePanel").setActive(true);
             r.at("UI/RewardWheel/Content/PrizePanel/LoseItButton").setActive(true);
         }},
    };
    for (const auto& s : screens) {
        Rewards r;
        s.open(r);
        r.t.seconds(1);
        // Phones from 16:9 to 19.5:9, a 10:16 tablet, and 3:4 and square windows.
        for (const auto& size : {engine::Vec2(1080, 1920), engine::Vec2(886, 1920), engine::Vec2(1200, 1920), engine::Vec2(1440, 1920),
                                 engine::Vec2(1920, 1920)}) {
            r.t.engine.setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
            r.t.frames(1);
            EXPECT_EQ(underTheBanner(r, r.at("UI")), std::vector<std::string>{}) << s.name << " at " << size.x << "x" << size.y;
            EXPECT_EQ(cutOff(r, r.at("UI")), std::vector<std::string>{}) << s.name << " at " << size.x << "x" << size.y;
        }
    }
}

// The scenes between levels keep the banner strip free too and cut nothing off, as they open.
TEST(ScreenLayoutTest, TheOtherScenesLeaveTheBannerFree) {
    struct Scene {
        const char* name;
        int prizeRoomVisits;  // the drum on odd visits, the crane on even ones
    };
    for (const auto& [scene, visits] : {Scene{"PrizeRoom", 1}, Scene{"PrizeRoom", 2}, Scene{"LockerScene", 0}, Scene{"Player shop", 0},
                                        Scene{"Tournament", 0}, Scene{"Dance scene", 0}, Scene{"Bonus court", 0}}) {
        Rewards r;
        r.store().setInt("PrizeRoomVisits", visits);
        r.t.engine.scenes().loadScene(scene);
        r.t.seconds(1);
        for (const auto& size : {engine::Vec2(1080, 1920), engine::Vec2(886, 1920), engine::Vec2(1440, 1920), engine::Vec2(1920, 1920)}) {
            r.t.engine.setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
            r.t.frames(1);
            int seen = 0;
            for (const auto& o : r.t.engine.objects()) {
                if (o->transform().parent() || o->destroyPending()) continue;
                eachShown(r, *o, [&](const std::string&, const engine::Rect&, bool) { ++seen; });
                EXPECT_EQ(underTheBanner(r, *o), std::vector<std::string>{}) << scene << " at " << size.x << "x" << size.y;
                EXPECT_EQ(cutOff(r, *o), std::vector<std::string>{}) << scene << " at " << size.x << "x" << size.y;
            }
            EXPECT_GT(seen, 2) << scene;
        }
    }
}

// The prize room's button (Shake!, then Continue in the same place) sits in the open between the
// drum's stand and the banner, a clear gap from both, on every screen shape.
TEST(ScreenLayoutTest, ThePrizeRoomsButtonKeepsClearOfTheDrum) {
    constexpr float kGap = 12;  // screen pixels of the 1920-high screen: a gap, not a touch
    Rewards r;
    r.store().setInt("PrizeRoomVisits", 1);  // the drum's visit
    r.t.engine.scenes().loadScene("PrizeRoom");
    r.t.seconds(1);
    auto& ui = r.t.engine.system<engine::UiSystem>();
    for (const char* button : {"PrizeCanvas/ShakeButton", "PrizeCanvas/ContinueButton"}) {
        r.at("PrizeCanvas/ShakeButton").setActive(button == std::string("PrizeCanvas/ShakeButton"));
        r.at("PrizeCanvas/ContinueButton").setActive(button == std::string("PrizeCanvas/ContinueButton"));
        for (const auto& size : {engine::Vec2(1080, 1920), engine::Vec2(886, 1920), engine::Vec2(1200, 1920), engine::Vec2(1440, 1920),
                                 engine::Vec2(1920, 1920)}) {
            r.t.engine.setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
            r.t.frames(1);
            const auto box = ui.screenRect(*r.at(button).getComponent<engine::RectTransform>());
            const float bannerTop = engine::HouseAdLayer::kBannerHeight * ui.scaleFactor();
            EXPECT_GE(box.min.y, bannerTop + kGap) << button << " at " << size.x << "x" << size.y;
            auto* camera = engine::Camera::main();
            ASSERT_NE(camera, nullptr);
            // Every shown part of the machine, as the screen box of its corners and rims.
            for (auto* part : r.at("Room/PrizeDrum").getComponentsInChildren<engine::MeshRenderer>()) {
                const auto& t = part->gameObject().transform();
                engine::Vec2 lo(1e9f), hi(-1e9f);
                for (const auto& v : engine::MeshBuilder::build(part->mesh()).vertices) {
                    const engine::Vec3 p = camera->worldToScreenPoint(t.transformPoint(v.position));
                    lo = glm::min(lo, engine::Vec2(p)), hi = glm::max(hi, engine::Vec2(p));
                }
                const engine::Rect padded{lo - kGap, hi - lo + 2 * kGap};
                EXPECT_FALSE(overlap(box, padded)) << button << " and " << part->gameObject().name() << " at " << size.x << "x" << size.y
                                                   << ": the button's top " << box.max().y << ", the part from " << lo.y;
            }
        }
    }
}

// The prize panel comes up under the wheel, clear of its ring, on every screen shape.
TEST(ScreenLayoutTest, ThePrizePanelLeavesTheWheelRingWhole) {
    Rewards r;
    SpinWheel::inst()->ShowContent();
    r.at("UI/RewardWheel/Content/PrizePanel").setActive(true);
    r.t.seconds(1);
    auto& ui = r.t.engine.system<engine::UiSystem>();
    for (const auto& size : {engine::Vec2(1080, 1920), engine::Vec2(886, 1920), engine::Vec2(1440, 1920), engine::Vec2(1920, 1920)}) {
        r.t.engine.setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        r.t.frames(1);
        // The ring is round and its lanterns turn: its lowest point is the centre less the radius,
        // whatever the box around the turned square says.
        auto& ringRt = *r.at("UI/RewardWheel/Content/Wheel/Lanterns/Ring").getComponent<engine::RectTransform>();
        const float bottom = ui.screenRect(ringRt).center().y - ringRt.rect().width() * ui.scaleFactor() * 0.5f;
        const auto panel = ui.screenRect(*r.at("UI/RewardWheel/Content/PrizePanel").getComponent<engine::RectTransform>());
        EXPECT_LE(panel.max().y, bottom) << size.x << "x" << size.y;
    }
}

// The controls along the top of the play screen keep clear of one another, the settings column
// folded and unfolded, on every screen shape: a level number under the gear reads as a fault.
TEST(ScreenLayoutTest, TheTopControlsKeepClearOfEachOther) {
    const auto& controls = kTopControls;
    for (const bool unfolded : {false, true}) {
        Rewards r;
        if (unfolded) r.press("UI/PlayScreen/SettingsPanel/SettingsButton");
        r.t.seconds(1);
        auto& ui = r.t.engine.system<engine::UiSystem>();
        for (const auto& size : {engine::Vec2(1080, 1920), engine::Vec2(886, 1920), engine::Vec2(1440, 1920), engine::Vec2(1920, 1920)}) {
            r.t.engine.setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
            r.t.frames(1);
            std::vector<std::pair<std::string, engine::Rect>> shown;
            for (const char* path : controls)
                if (r.shown(path)) shown.emplace_back(path, ui.screenRect(*r.at(path).getComponent<engine::RectTransform>()));
            EXPECT_GE(shown.size(), unfolded ? 8u : 5u) << size.x << "x" << size.y;
            for (std::size_t i = 0; i < shown.size(); ++i)
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    const auto &a = shown[i].second, &b = shown[j].second;
                    const bool apart = a.max().x <= b.min.x || b.max().x <= a.min.x || a.max().y <= b.min.y || b.max().y <= a.min.y;
                    EXPECT_TRUE(apart) << shown[i].first << " and " << shown[j].first << (unfolded ? ", column unfolded" : "") << " at "
                                       << size.x << "x" << size.y;
                }
        }
    }
}

// A climb shows its own progress bar, its goal bubble and, for the timed goal, the countdown
// under the play screen's top controls: none of them lies on another on any screen shape, the
// bubble and the bar both up as they are between the title hiding and the first press.
TEST(ScreenLayoutTest, TheClimbsBarBubbleAndCountdownKeepClearOfTheTopControls) {
    climb_testing::Climb c;
    auto& climbUi = *c.level().transform().find("ClimbUI");
    climbUi.find("Progress")->gameObject().setActive(true);
    climbUi.find("SpeechBubble")->gameObject().setActive(true);
    c.t.frames(1);
    auto& ui = c.t.engine.system<engine::UiSystem>();
    struct Part {
        const char* name;
        engine::Transform* at;
        int group;  // parts of one group may touch: a bar and its discs, the top controls
    };
    std::vector<Part> parts = {
        {"climb bar", climbUi.find("Progress"), 0},
        {"climb bar's left disc", climbUi.find("Progress/Left"), 0},
        {"climb bar's right disc", climbUi.find("Progress/Right"), 0},
        {"goal bubble", climbUi.find("SpeechBubble"), 1},
        {"countdown", &c.object("UI/PlayScreen/Countdown").transform(), 2},
    };
    for (const char* path : kTopControls)
        if (c.object(path).activeInHierarchy()) parts.push_back({path, &c.object(path).transform(), 3});
    for (const auto& size : {engine::Vec2(1080, 1920), engine::Vec2(886, 1920), engine::Vec2(1440, 1920), engine::Vec2(1920, 1920)}) {
        c.t.engine.setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        c.t.frames(1);
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t k = i + 1; k < parts.size(); ++k) {
                if (parts[i].group == parts[k].group) continue;
                const auto a = ui.screenRect(*parts[i].at->gameObject().getComponent<engine::RectTransform>());
                const auto b = ui.screenRect(*parts[k].at->gameObject().getComponent<engine::RectTransform>());
                EXPECT_FALSE(overlap(a, b)) << parts[i].name << " and " << parts[k].name << " at " << size.x << "x" << size.y << ": "
                                            << a.min.y << ".." << a.max().y << " and " << b.min.y << ".." << b.max().y;
            }
    }
}

// The words a throw pops rise over the crowd into the top controls and fade there: they pass in
// front of every control, not behind some of them.
TEST(ScreenLayoutTest, ShotWordsRiseInFrontOfTheTopControls) {
    Rewards r;
    r.press("UI/PlayScreen/SettingsPanel/SettingsButton");
    r.t.seconds(1);
    auto& ui = r.t.engine.system<engine::UiSystem>();
    auto& words = r.at("UI/ShotWords").transform();
    int crossings = 0;
    std::set<std::string> behind;
    for (int k = 0; k < 12; ++k) {
        if (k % 2) ShootTextManager::inst()->ShowPositiveWords();
        else ShootTextManager::inst()->ShowRefereeFailWords();
        for (int f = 0; f < 40; ++f) {
            r.t.frames(3);
            const auto order = ui.drawList();
            const auto place = [&](const engine::Graphic* g) { return std::find(order.begin(), order.end(), g) - order.begin(); };
            for (const auto* g : order) {
                if (!g->transform().isChildOf(words)) continue;
                const auto word = ui.screenRect(*g->getComponent<engine::RectTransform>());
                for (const char* path : kTopControls) {
                    auto& control = r.at(path);
                    auto* look = control.getComponent<engine::Graphic>();
                    if (!control.activeInHierarchy() || !look) continue;
                    if (!overlap(word, ui.screenRect(*control.getComponent<engine::RectTransform>()))) continue;
                    ++crossings;
                    if (place(g) < place(look)) behind.insert(std::string(path) + " over a word");
                }
            }
        }
    }
    EXPECT_GT(crossings, 0);
    EXPECT_EQ(behind, std::set<std::string>{});
}

// The spare balls wait in a row beside the launch spot; the longest row (seven) stays whole on
// the screen, from tall phones to square windows, and a narrow screen squeezes it towards its inner
// end rather than into the ball waiting at the launch spot.
TEST(ScreenLayoutTest, TheSpareBallRowStaysOnTheScreen) {
    level_testing::Levels l(1, {});
    l.loadLevel(43);
    auto& rack = l.object("Main/BallRack").transform();
    ASSERT_EQ(rack.childCount(), 7);
    const float launchX = l.object("Main/LaunchSpot").transform().position().x;
    float designedGap = -1;
    for (const auto& size : {engine::Vec2(1080, 1920), engine::Vec2(886, 1920), engine::Vec2(864, 1920), engine::Vec2(1080, 2520),
                             engine::Vec2(1200, 1920), engine::Vec2(1440, 1920), engine::Vec2(1920, 1920), engine::Vec2(1080, 1920)}) {
        l.t.engine.setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        l.t.frames(1);
        ASSERT_EQ(rack.childCount(), 7) << size.x << "x" << size.y;
        auto* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        float innerEdge = 1e9f;
        for (auto* ball : rack.children()) {
            const engine::Vec3 centre = ball->position();
            const float radius = ball->lossyScale().x * 0.5f;
            innerEdge = std::min(innerEdge, centre.x - radius);
            const float left = camera->worldToViewportPoint(centre - engine::Vec3(radius, 0, 0)).x;
            const float right = camera->worldToViewportPoint(centre + engine::Vec3(radius, 0, 0)).x;
            EXPECT_TRUE(left >= 0 && right <= 1)
                << ball->gameObject().name() << " at " << size.x << "x" << size.y << ": " << left << ".." << right;
        }
        if (designedGap < 0) designedGap = innerEdge - launchX;
        EXPECT_GE(innerEdge - launchX, designedGap - 1e-4f) << "the row moved towards the launch spot at " << size.x << "x" << size.y;
    }
}

// The locker room on every screen shape: a taller phone than 9:16 shrinks the lockers rather than
// cutting the outer ones.
TEST(ScreenLayoutTest, EveryLockerStaysWholeOnTheScreen) {
    const engine::Vec3 body(1.0f, 1.15f, 0.5f);  // templates/meta/locker.json
    Rewards r(0);
    r.t.engine.scenes().loadScene("LockerScene", engine::LoadSceneMode::Additive);
    r.t.frames(2);
    auto& room = *LockerSceneManager::inst();
    const float built = room.Lockers.front()->transform().lossyScale().x;
    for (const auto& size : {engine::Vec2(1080, 1920), engine::Vec2(886, 1920), engine::Vec2(1440, 1920), engine::Vec2(1920, 1920),
                             engine::Vec2(1080, 1920)}) {
        r.t.engine.setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        r.t.frames(1);
        const auto* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        std::set<std::string> off;
        for (auto& locker : room.Lockers) {
            auto& box = locker->transform().find("Body")->gameObject().transform();
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vec3 c((corner & 1 ? 0.5f : -0.5f) * body.x, (corner & 2 ? 0.5f : -0.5f) * body.y,
                                     (corner & 4 ? 0.5f : -0.5f) * body.z);
                const engine::Vec3 v = camera->worldToViewportPoint(box.transformPoint(c));
                if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) off.insert(locker->gameObject().name());
            }
        }
        EXPECT_EQ(off, std::set<std::string>{}) << size.x << "x" << size.y;
        // Shrunk only where it must be: a 9:16 screen or a wider one shows them as made.
        if (size.x >= 1080) {
            EXPECT_FLOAT_EQ(room.Lockers.front()->transform().lossyScale().x, built) << size.x << "x" << size.y;
        }
    }
}

// The prize that pops over an opened locker stays on the screen on every shape, at its largest and
// on its way to the purse, and is not carried round by the locker spinning away behind it.
TEST(ScreenLayoutTest, ThePrizeOverAnOpenedLockerStaysOnTheScreen) {
    // No glyph of "+ 0123456789" is wider than this share of the line (DejaVu Sans Bold: 0.84 em of 1.16).
    constexpr float kPrizeGlyph = 0.72f;
    for (const auto& size : {engine::Vec2(1080, 1920), engine::Vec2(886, 1920), engine::Vec2(1920, 1920)}) {
        for (const int column : {0, 1, 2}) {  // a turn opens three: a column a room
            Rewards r(0);
            r.t.engine.setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
            r.t.engine.scenes().loadScene("LockerScene", engine::LoadSceneMode::Additive);
            r.t.frames(2);
            auto& room = *LockerSceneManager::inst();
            room.RewardedCoins_Random.assign(9, 150);  // the widest prize everywhere
            const auto* camera = engine::Camera::main();
            ASSERT_NE(camera, nullptr);
            const auto& eye = camera->transform();
            std::vector<LockerObjectClicked*> opened;
            for (int row = 0; row < 3; ++row) opened.push_back(room.Lockers.at(static_cast<std::size_t>(row * 3 + column)).get());
            std::map<std::string, engine::Vec3> startedAt;
            for (auto* locker : opened) {
                locker->OnLockerPressed();
                startedAt[locker->gameObject().name()] = locker->RwardedText->transform().position();
            }
            std::set<std::string> off, carried;
            for (int frame = 0; frame < 150; ++frame) {
                r.t.frames(1);
                for (auto* locker : opened) {
                    const auto& label = *locker->RwardedText;
                    const auto& t = label.transform();
                    const engine::Vec3 scale = glm::abs(t.lossyScale());
                    if (!label.gameObject().activeInHierarchy() || label.text.empty() || scale.x < 0.01f) continue;
                    const std::string name = locker->gameObject().name();
                    // Until it leaves for the purse (0.8 s) it stays where it popped up.
                    if (frame < 45 && glm::distance(t.position(), startedAt[name]) > 1e-3f) carried.insert(name);
                    int glyphs = 0;
                    for (unsigned char c : label.text) glyphs += (c & 0xC0) != 0x80;
                    const float halfW = static_cast<float>(glyphs) * kPrizeGlyph * label.size * scale.x / 2;
                    const float halfH = label.size * scale.y / 2;
                    for (const float sx : {-1.0f, 1.0f})
                        for (const float sy : {-1.0f, 1.0f}) {
                            const engine::Vec3 v =
                                camera->worldToViewportPoint(t.position() + eye.right() * (sx * halfW) + eye.up() * (sy * halfH));
                            if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) off.insert(name + " frame " + std::to_string(frame));
                        }
                }
            }
            EXPECT_EQ(carried, std::set<std::string>{}) << size.x << "x" << size.y << " column " << column;
            EXPECT_EQ(off, std::set<std::string>{}) << size.x << "x" << size.y << " column " << column;
        }
    }
}
