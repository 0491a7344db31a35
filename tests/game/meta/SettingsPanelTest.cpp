/*
 * Follows the settings panel from a press to the stored string, the icon and the position of the
 * buttons. A press on the settings button unfolds or folds a column of three; the sound and
 * vibration buttons flip "SoundsOn" and "VibrationOn" and swap their sprites. The managers are
 * reached through their singletons once the fixture has loaded the scene. Folding takes time, so
 * the tests advance the clock between a press and its result.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/meta/SettingsManager.h"
#include "game/presentation/SoundManager.h"
#include "tests/game/rewards/RewardsFixture.h"

using rewards_testing::Rewards;

namespace {

const std::string kPanel = "UI/PlayScreen/SettingsPanel/";
// The order matters: columnAt pairs the first button with Target1, the second with Target2 and the
// third with Target3.
const char* kColumn[] = {"RestartButton", "SoundButton", "VibrationButton"};

std::string sprite(Rewards& r, const std::string& button) { return r.at(kPanel + button + "/Icon").getComponent<engine::Image>()->sprite; }
// Only the word "folded" is recognised, and then all three buttons must sit on the settings
// button. Any other word checks them against their own targets, to within half a unit.
bool columnAt(Rewards& r, const char* spot) {
    for (int k = 0; k < 3; ++k) {
        const std::string target = std::string(spot) == "folded" ? "SettingsButton" : "Target" + std::to_string(k + 1);
        if (glm::distance(r.at(kPanel + kColumn[k]).transform().position(), r.at(kPanel + target).transform().position()) > 0.5f)
            return false;
    }
    return true;
}
bool columnShown(Rewards& r) {
    // Each button clears one of the two flags: a shown one clears none, a hidden one clears all. A
    // mixed column clears both, which is reported as a failure.
    bool all = true, none = true;
    for (auto* b : kColumn) (r.shown(kPanel + b) ? none : all) = false;
    EXPECT_TRUE(all || none);
    return all;
}

}  // namespace

TEST(SettingsPanelTest, FirstRunShowsBothSwitchesOnAndSoundOffSilencesTheCheers) {
    Rewards r(0);
    EXPECT_FALSE(columnShown(r));
    EXPECT_EQ(sprite(r, "SoundButton"), SettingsManager::inst()->SoundsOnSprite);
    EXPECT_EQ(sprite(r, "VibrationButton"), SettingsManager::inst()->VibrationOnSprite);

    auto& sound = *SoundManager::inst();
    // The cheer has to be running first, or the later silence would prove nothing.
    sound.PlayCrowdCheerssSound();
    auto playing = [&] {
        for (auto& cheer : sound.CrowdCheerssSound)
            if (cheer->isPlaying()) return true;
        return false;
    };
    ASSERT_TRUE(playing());
    EXPECT_TRUE(r.press("UI/PlayScreen/SettingsPanel/SettingsButton"));
    // Gives the column time to unfold before one of its buttons is pressed.
    r.t.seconds(0.6f);
    EXPECT_TRUE(r.press(kPanel + "SoundButton"));
    EXPECT_EQ(r.store().getString("SoundsOn"), "false");
    EXPECT_EQ(sprite(r, "SoundButton"), SettingsManager::inst()->SoundsOffSprite);
    EXPECT_FALSE(playing());
    EXPECT_TRUE(r.press(kPanel + "SoundButton"));
    EXPECT_EQ(r.store().getString("SoundsOn"), "true");
    EXPECT_EQ(sprite(r, "SoundButton"), SettingsManager::inst()->SoundsOnSprite);
}

TEST(SettingsPanelTest, StoredSwitchesShowTheirState) {
    struct Case {
        const char* stored;
        bool on;
    };
    // An empty value counts as on, while "no" counts as off: beyond the empty case, only "true"
    // turns a switch on.
    for (const Case c : {Case{"false", false}, {"true", true}, {"", true}, {"no", false}}) {
        SCOPED_TRACE(c.stored);
        Rewards r(0);
        r.store().setString("SoundsOn", c.stored);
        r.store().setString("VibrationOn", c.stored);
        // The scene was already loaded with empty keys, so it is loaded again to pick up the
        // stored ones.
        r.load();
        auto& s = *SettingsManager::inst();
        EXPECT_EQ(sprite(r, "SoundButton"), c.on ? s.SoundsOnSprite : s.SoundsOffSprite);
        EXPECT_EQ(sprite(r, "VibrationButton"), c.on ? s.VibrationOnSprite : s.VibrationOffSprite);
        // Calls the button's handler directly. It flips the state that is shown, so "no" becomes
        // "true" and an empty value becomes "false".
        s.VibrationButtonManager();
        EXPECT_EQ(r.store().getString("VibrationOn"), c.on ? "false" : "true");
        EXPECT_EQ(sprite(r, "VibrationButton"), c.on ? s.VibrationOffSprite : s.VibrationOnSprite);
    }
}

TEST(SettingsPanelTest, ColumnUnfoldsAndFoldsAndADoublePressKeepsItOpen) {
    Rewards r(0);
    auto press = [&] { return r.press(kPanel + "SettingsButton"); };
    EXPECT_TRUE(press());
    EXPECT_TRUE(columnShown(r));
    EXPECT_EQ(sprite(r, "SettingsButton"), SettingsManager::inst()->NOT_IdleSettings);
    r.t.seconds(0.6f);
    EXPECT_TRUE(columnAt(r, "unfolded"));

    EXPECT_TRUE(press());  // folds
    EXPECT_EQ(sprite(r, "SettingsButton"), SettingsManager::inst()->IdleSettings);
    // The column is hidden about half a second after the folding press. Pressing again at 0.2 must
    // cancel that: the next check comes 0.8 seconds after the fold began, when a hide still
    // pending would have struck.
    r.t.seconds(0.2f);
    EXPECT_TRUE(press());  // unfolds again before the fold has hidden the column
    r.t.seconds(0.6f);
    EXPECT_TRUE(columnShown(r));
    EXPECT_TRUE(columnAt(r, "unfolded"));

    EXPECT_TRUE(press());
    // Brackets the moment of hiding: still shown at 0.45 seconds, gone at 0.55.
    r.t.seconds(0.45f);
    EXPECT_TRUE(columnShown(r));
    r.t.seconds(0.1f);
    EXPECT_FALSE(columnShown(r));
    EXPECT_TRUE(columnAt(r, "folded"));
}
