// Diamonds seeded from the command line, a new look bought and chosen in the shop by swipes and
// presses, then a match level played in it: all through the headless runner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include <nlohmann/json.hpp>

#include "app/host/HeadlessRunner.h"
#include "engine/core/Engine.h"
#include "game/meta/ModifyOutfit.h"
#include "game/meta/PlayerShop.h"
#include "game/modes/match/Rallex_PlayerClone.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedRun.h"

namespace {
constexpr int kMatchLevel = 18;
constexpr int kLook = 4;       // the first look for sale
constexpr int kPrice = 10;     // its price in the shop scene
constexpr int kServePays = 1;  // a winning serve outside bonus levels

// A quick swipe to the left across the middle of the screen: the next look.
void swipeLeft(testing_support::Script& s, double t) {
    s.touch(t, "down", {800, 960});
    for (int i = 1; i <= 6; ++i) s.touch(t + i * testing_support::Script::kFrame, "move", {800 - 50.0f * static_cast<float>(i), 960});
    s.touch(t + 7.5 * testing_support::Script::kFrame, "up", {500, 960});
}
}  // namespace

TEST(ShopRunTest, ABoughtLookIsWornInTheNextMatchAndTheStoreKeepsThePurchase) {
    testing_support::ScratchDir dir("shop-run");
    testing_support::Script s;
    s.press(2.0, "UI/PlayScreen/ShopButton");
    for (int i = 0; i < kLook; ++i) swipeLeft(s, 3.0 + 0.6 * i);
    s.press(5.6, "ShopCanvas/Unlock");
    s.press(6.0, "ShopCanvas/Select");
    s.throwBall(8.0, {0, 400});  // a swipe up serves
    s.press(18.0, "UI/GameWinUI/Panel/NextLevel");
    auto o = s.run(dir.path, 19);
    o.fromLevel = kMatchLevel;
    o.setKeys = {"Diamonds=30"};

    std::set<std::string> shopLooks;
    std::string worn;
    auto watch = [&](engine::Engine& e) {
        if (auto* shop = e.findObjectOfType<PlayerShop>()) shopLooks.insert(std::to_string(shop->current()));
        if (auto* player = e.findObjectOfType<RallexAsset::Rallex_PlayerClone>())
            if (auto* dress = player->gameObject().getComponent<ModifyOutfit>(); dress && dress->outfit) worn = dress->outfit->name;
        return false;
    };
    const auto [rc, printed, log] = testing_support::runCaptured(o, watch);
    ASSERT_EQ(rc, 0) << log;

    EXPECT_EQ(shopLooks, (std::set<std::string>{"0", "1", "2", "3", "4"})) << log;
    EXPECT_EQ(worn, "Player_" + std::to_string(kLook)) << log;
    const auto store = nlohmann::json::parse(printed.substr(printed.find('{')));
    EXPECT_EQ(store.value("Player", -1), kLook) << printed;
    EXPECT_EQ(store.value("Unlocked" + std::to_string(kLook), 0), 1) << printed;
    EXPECT_EQ(store.value("Diamonds", -1), 30 - kPrice + kServePays) << printed << log;
    EXPECT_EQ(store.value("Level", -1), kMatchLevel + 1) << printed << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    EXPECT_EQ(log.find("warning: "), std::string::npos) << log;
}
