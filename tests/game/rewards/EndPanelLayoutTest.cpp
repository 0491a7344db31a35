#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/LockerObjectClicked.h"
#include "game/meta/LockerSceneManager.h"
#include "tests/game/rewards/RewardsFixture.h"

using rewards_testing::Rewards;

namespace {

struct Box {
    std::string name;
    engine::Rect rect;
};

// The buttons showing on a panel, top first.
std::vector<Box> buttons(Rewards& r, const std::string& panel) {
    std::vector<Box> out;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& g) {
        if (!g.activeInHierarchy()) return;
        if (g.getComponent<engine::Button>()) out.push_back({g.name(), g.getComponent<engine::RectTransform>()->screenRect()});
        for (auto* child : g.transform().children()) walk(child->gameObject());
    };
    walk(r.at(panel));
    std::sort(out.begin(), out.end(), [](const Box& a, const Box& b) { return a.rect.center().y > b.rect.center().y; });
    return out;
}

// Names the holes (or overlaps) between buttons that follow each other down the panel; a row of
// buttons side by side counts as one.
std::vector<std::string> holes(const std::vector<Box>& shown) {
    std::vector<std::string> found;
    for (std::size_t i = 1; i < shown.size(); ++i) {
        const auto& above = shown[i - 1].rect;
        const auto& below = shown[i].rect;
        if (std::abs(above.center().y - below.center().y) < 1) continue;
        const float gap = above.min.y - below.max().y;
        if (gap < 10 || gap > 60) found.push_back(shown[i - 1].name + " to " + shown[i].name + ": " + std::to_string(gap));
    }
    return found;
}

std::string names(const std::vector<Box>& shown) {
    std::string s;
    for (const auto& b : shown) s += b.name + " ";
    return s;
}

// The locker room opened over a won level, its first three lockers opened, then `videoTurns`
// video turns of two lockers each; the prize panel is up.
void lockerPrizes(Rewards& r, int videoTurns) {
    r.store().setInt("ActivatedKey", 3);
    r.store().setString("IsLockerSceneReady", "true");
    r.load();
    r.win();
    r.t.seconds(0.6f);
    r.t.frames(2);
    auto& room = *LockerSceneManager::inst();
    int next = 0;
    for (; next < 3; ++next) room.Lockers.at(static_cast<std::size_t>(next))->OnLockerPressed();
    r.t.seconds(2.0f);
    for (int turn = 0; turn < videoTurns; ++turn) {
        r.t.seconds(2.5f);
        r.videoReady();
        room.TwoMoreKey->getComponent<engine::Button>()->click();
        r.watchTheVideo();
        r.t.frames(2);
        for (int k = 0; k < 2; ++k, ++next) room.Lockers.at(static_cast<std::size_t>(next))->OnLockerPressed();
        r.t.seconds(4.5f);
    }
}

struct Case {
    const char* name;
    const char* panel;
    std::function<void(Rewards&)> reach;
    std::size_t buttons;
};

// Every set of buttons an end panel offers, as a player reaches it.
const std::vector<Case>& endPanels() {
    static const std::vector<Case> cases = {
        {"lose, nothing hit", "UI/GameOverUI/Panel", [](Rewards& r) { r.lose(); }, 3},
        {"lose, nothing hit, replay offered", "UI/GameOverUI/Panel",
         [](Rewards& r) {
             r.lose();
             r.t.seconds(2.5f);
         },
         4},
        {"lose, a target hit", "UI/GameOverUI/Panel",
         [](Rewards& r) {
             r.hitATarget();
             r.lose();
             r.t.seconds(2.5f);
         },
         3},
        {"win, at once", "UI/GameWinUI/Panel", [](Rewards& r) { r.win(); }, 2},
        {"win, next level offered", "UI/GameWinUI/Panel",
         [](Rewards& r) {
             r.win();
             r.t.seconds(4.5f);
         },
         3},
        {"locker prizes, video offered", "LockerCanvas/RewardedBoxUI/Panel", [](Rewards& r) { lockerPrizes(r, 0); }, 1},
        {"locker prizes, leave offered", "LockerCanvas/RewardedBoxUI/Panel",
         [](Rewards& r) {
             lockerPrizes(r, 0);
             r.t.seconds(2.5f);
         },
         2},
        {"locker prizes, every locker open", "LockerCanvas/RewardedBoxUI/Panel", [](Rewards& r) { lockerPrizes(r, 3); }, 1},
    };
    return cases;
}

}  // namespace

// Whatever the panel offers, its buttons follow each other at the same spacing: a hidden button
// leaves no hole.
TEST(EndPanelLayoutTest, VisibleButtonsStayTogether) {
    for (const auto& c : endPanels()) {
        Rewards r(0);
        engine::Settings::current().storeLink = "";
        c.reach(r);
        r.t.frames(1);
        const auto shown = buttons(r, c.panel);
        EXPECT_EQ(shown.size(), c.buttons) << c.name << ": " << names(shown);
        EXPECT_EQ(holes(shown), std::vector<std::string>{}) << c.name << ": " << names(shown);
    }
}

// The card behind a panel holds its title and every button it shows and ends a short margin below
// the last one, whatever is offered and on every screen shape: no empty band under Replay.
TEST(EndPanelLayoutTest, TheCardEndsJustBelowTheLastButton) {
    for (const auto& c : endPanels()) {
        Rewards r(0);
        engine::Settings::current().storeLink = "";
        c.reach(r);
        for (const auto& size : {engine::Vec2(1080, 1920), engine::Vec2(886, 1920), engine::Vec2(1440, 1920), engine::Vec2(1920, 1920)}) {
            r.t.engine.setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
            r.t.frames(1);
            const std::string where = std::string(c.name) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
            auto& cardRt = *r.at(std::string(c.panel) + "/Card").getComponent<engine::RectTransform>();
            const auto card = cardRt.screenRect();
            const float scale = card.size.x / cardRt.rect().size.x;
            auto shown = buttons(r, c.panel);
            ASSERT_FALSE(shown.empty()) << where;
            shown.push_back({"Title", r.at(std::string(c.panel) + "/Title").getComponent<engine::RectTransform>()->screenRect()});
            for (const auto& b : shown) {
                const bool inside = b.rect.min.x >= card.min.x && b.rect.max().x <= card.max().x && b.rect.min.y >= card.min.y &&
                                    b.rect.max().y <= card.max().y;
                EXPECT_TRUE(inside) << b.name << " sticks out of the card, " << where;
            }
            float lowest = card.max().y;
            for (const auto& b : shown) lowest = std::min(lowest, b.rect.min.y);
            const float band = (lowest - card.min.y) / scale;
            EXPECT_GE(band, 40) << where;
            EXPECT_LE(band, 100) << where;
        }
    }
}

// Replay sits in the middle on its own, and beside "More games" when there is a store to go to.
TEST(EndPanelLayoutTest, TheWinPanelsBottomRowIsCentred) {
    for (const std::string link : {"", "https://example.com/store"}) {
        Rewards r(0);
        engine::Settings::current().storeLink = link;
        r.win();
        r.t.frames(1);
        const float middle = r.at("UI/GameWinUI/Panel").getComponent<engine::RectTransform>()->screenRect().center().x;
        const auto shown = buttons(r, "UI/GameWinUI/Panel");
        float left = 1e9f, right = -1e9f;
        for (const auto& b : shown)
            if (b.name == "ReplayButton" || b.name == "MoreGamesButton")
                left = std::min(left, b.rect.min.x), right = std::max(right, b.rect.max().x);
        EXPECT_NEAR((left + right) / 2, middle, 1) << link << ": " << names(shown);
    }
}

// A button a panel offers late comes in below the ones already there: none of them moves away
// from under a finger about to press it.
TEST(EndPanelLayoutTest, AButtonOfferedLateMovesNoneAlreadyShown) {
    struct Late {
        const char* name;
        const char* panel;
        std::function<void(Rewards&)> open;
        float wait;
    };
    const std::vector<Late> cases = {
        {"win", "UI/GameWinUI/Panel", [](Rewards& r) { r.win(); }, 4.5f},
        {"lose", "UI/GameOverUI/Panel", [](Rewards& r) { r.lose(); }, 2.5f},
        {"locker prizes", "LockerCanvas/RewardedBoxUI/Panel", [](Rewards& r) { lockerPrizes(r, 0); }, 2.5f},
    };
    for (const auto& c : cases) {
        Rewards r(0);
        engine::Settings::current().storeLink = "";
        c.open(r);
        r.t.frames(1);
        const auto before = buttons(r, c.panel);
        r.t.seconds(c.wait);
        r.t.frames(1);
        const auto after = buttons(r, c.panel);
        EXPECT_GT(after.size(), before.size()) << c.name << ": " << names(after);
        for (const auto& b : before) {
            const auto now = std::find_if(after.begin(), after.end(), [&](const Box& a) { return a.name == b.name; });
            ASSERT_NE(now, after.end()) << c.name << ": " << b.name << " went away";
            EXPECT_NEAR(now->rect.center().y, b.rect.center().y, 1) << c.name << ": " << b.name << " moved";
            EXPECT_NEAR(now->rect.center().x, b.rect.center().x, 1) << c.name << ": " << b.name << " moved";
        }
    }
}
