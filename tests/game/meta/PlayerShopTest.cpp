/*
 * Drives the outfit shop through a small fixture scene, with the store as the state that outlives
 * each opening. Diamonds, the chosen look and the unlock flags are written first, then open()
 * loads the scene and the shop reads them. Tests then step along the row with ChangeCharacter or a
 * simulated swipe, and call Unlock or Select. Results are read from labels, buttons and store
 * keys. Because the store belongs to the engine and not the scene, a second open() shows what was
 * really saved.
 */
#include "game/meta/PlayerShop.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/meta/ModifyOutfit.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestEngine.h"

namespace {

const std::filesystem::path kFixture = std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/shop";

// The fixture's shop: six looks, the first four free, then 25 and 40 diamonds; 3 apart.
struct Shop {
    testing_support::TestEngine t;
    // Diamonds go into the store before any scene is loaded, so the shop finds them when it opens.
    explicit Shop(int diamonds = 0, const std::filesystem::path& content = kFixture) : t(1, content) {
        store().setInt("Diamonds", diamonds);
    }
    engine::Store& store() { return t.engine.store(); }
    // The shop is looked up after the load has had two frames to settle. Each load builds a new
    // shop, so a reference from an earlier open() must not be used afterwards.
    PlayerShop& open() {
        t.engine.scenes().loadScene("Player shop");
        t.frames(2);
        return shop();
    }
    PlayerShop& shop() { return *t.engine.findObjectOfType<PlayerShop>(); }
    bool shown(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }
    // Walks to the right only and does nothing when the shop is already at or past the look. The
    // look must exist: ChangeCharacter stops at the last one, so a larger number would loop for
    // ever.
    void go(int look) {
        while (shop().current() < look) shop().ChangeCharacter(true);
    }
    // A finger from x0 to x1 across the screen's middle over `frames` frames.
    void swipe(float x0, float x1, int frames) {
        auto& in = t.engine.input();
        in.pointerDown({x0, 900});
        // The press gets a frame of its own, so the shop sees where the finger started before it
        // moves.
        t.frames(1);
        for (int i = 1; i <= frames; ++i) {
            // Even steps that end exactly on x1: from 800 to 500 in 6 frames the finger is at 750,
            // 700, 650, 600, 550 and 500.
            in.pointerMove({x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(frames), 900});
            t.frames(1);
        }
        in.pointerUp({x1, 900});
        t.frames(1);
    }
};

}  // namespace

TEST(PlayerShopTest, SixOutfitsGiveSixMannequinsInARowThatStandStill) {
    Shop s;
    auto& shop = s.open();
    ASSERT_EQ(shop.mannequinCount(), 6);
    for (int n = 0; n < 6; ++n) {
        auto& m = *shop.mannequins()[static_cast<std::size_t>(n)];
        EXPECT_EQ(m.transform().position(), engine::Vec3(3.0f * static_cast<float>(n), 0, 0)) << n;
        EXPECT_EQ(m.getComponent<ModifyOutfit>()->outfit->name, "Player_" + std::to_string(n));
        EXPECT_TRUE(m.getComponent<engine::Animator>()->isInState("Idle"));
        // The mannequins are made from the player prefab used in play, so its sound and particles
        // have to be off in the shop.
        EXPECT_FALSE(m.getComponent<engine::AudioSource>()->enabled());
        EXPECT_FALSE(m.getComponentInChildren<engine::ParticleSystem>()->isPlaying());
    }
    EXPECT_EQ(s.t.errors(), 0) << s.t.logText();
}

// Walking the row: labels, the arrows at both ends, and the unlock button only past the free four.
TEST(PlayerShopTest, ButtonsFollowTheMannequinShown) {
    Shop s;
    auto& shop = s.open();
    struct Row {
        const char* name;
        const char* price;
        bool left, right, unlock;
    } rows[] = {
        {"A", "0", false, true, false}, {"B", "0", true, true, false}, {"C", "0", true, true, false},
        {"D", "0", true, true, false},  {"E", "25", true, true, true}, {"F", "40", true, false, true},
    };
    for (int n = 0; n < 6; ++n) {
        s.go(n);
        const auto& r = rows[n];
        EXPECT_EQ(shop.nameLabel->text, r.name);
        EXPECT_EQ(shop.priceLabel->text, r.price);
        EXPECT_EQ(s.shown(shop.leftButton), r.left) << n;
        EXPECT_EQ(s.shown(shop.rightButton), r.right) << n;
        EXPECT_EQ(s.shown(shop.unlockButton), r.unlock) << n;
        // Exactly one of the two buttons is on show: a look is either to be bought or to be worn.
        EXPECT_EQ(s.shown(shop.selectButton), !r.unlock) << n;
    }
    shop.ChangeCharacter(true);  // past the end
    EXPECT_EQ(shop.current(), 5);
    // Five steps of 3 take 2.5 seconds at that speed, so half a second is left for the camera to
    // come to rest.
    s.t.seconds(3);  // 15 at 6 a second
    EXPECT_NEAR(shop.cameraHolder->position().x, 15, 1e-4f);
    // Seven steps over five places: the row stops at the first look and does not wrap round to the
    // last.
    for (int n = 0; n < 7; ++n) shop.ChangeCharacter(false);
    EXPECT_EQ(shop.current(), 0);
}

TEST(PlayerShopTest, OnlyAQuickLongSwipeSwitches) {
    // Distance and time both count. Six frames over 300 pixels switch, 90 pixels in the same time
    // are too short, and 300 pixels spread over 120 frames move just 2.5 a frame and come too
    // late.
    struct Case {
        const char* what;
        float from, to;
        int frames;
        int shown;
    } cases[] = {
        {"quick swipe to the left shows the next", 800, 500, 6, 3},
        {"quick swipe to the right shows the previous", 500, 800, 6, 1},
        {"short swipe", 800, 710, 6, 2},
        {"slow swipe crossing the distance late", 800, 500, 120, 2},
    };
    for (const auto& c : cases) {
        Shop s;
        // Look 2 has a neighbour on each side, so a swipe in either direction has somewhere to go.
        s.store().setInt("Player", 2);
        auto& shop = s.open();
        ASSERT_EQ(shop.current(), 2);
        s.swipe(c.from, c.to, c.frames);
        EXPECT_EQ(shop.current(), c.shown) << c.what;
    }
}

// Money moves once: the exact price leaves nothing, a second press, a reload or a free look
// charges nothing more, and too few diamonds buy nothing.
TEST(PlayerShopTest, UnlockingChargesOnceAndSelects) {
    // Exactly the price of look 4, which catches a comparison that wants more than the price.
    Shop s(25);
    auto& shop = s.open();
    s.go(4);
    shop.Unlock();
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(s.store().getInt("Diamonds", -1), 0);
    EXPECT_EQ(s.store().getInt("Unlocked4", 0), 1);
    // Buying also puts the look on, without a call to Select.
    EXPECT_EQ(s.store().getInt("Player", -1), 4);
    EXPECT_FALSE(s.shown(shop.unlockButton));
    EXPECT_EQ(shop.diamonds->text, "0");
    s.store().setInt("Diamonds", 100);
    shop.Unlock();  // again, with enough to pay twice
    EXPECT_EQ(s.store().getInt("Diamonds", -1), 100);

    auto& again = s.open();  // the shop shown again
    // The shop opens at the look being worn, and the hidden unlock button shows that ownership was
    // read back from the store.
    EXPECT_EQ(again.current(), 4);
    EXPECT_FALSE(s.shown(again.unlockButton));
    again.Unlock();
    s.go(5);
    s.store().setInt("Diamonds", 39);
    again.Unlock();  // one short
    EXPECT_EQ(s.store().getInt("Diamonds", -1), 39);
    EXPECT_EQ(s.store().getInt("Unlocked5", 0), 0);
    // Goes from look 5 down through the owned look 4 to the free ones. Unlock must leave "Player"
    // alone on all of these, so the worn look is still 4 at the end.
    while (again.current() > 0) {
        again.ChangeCharacter(false);
        again.Unlock();  // free looks cost nothing
    }
    EXPECT_EQ(s.store().getInt("Diamonds", -1), 39);
    EXPECT_EQ(s.store().getInt("Player", -1), 4);
}

TEST(PlayerShopTest, SelectWearsOwnedLooksOnlyAndGoesBackToTheStart) {
    struct Case {
        int look;
        int worn;
    } cases[] = {{2, 2}, {4, 0}};  // look 4 is not paid for
    for (const auto& c : cases) {
        Shop s;
        auto& shop = s.open();
        s.go(c.look);
        shop.Select();
        s.t.frames(2);
        // A refused look writes nothing, so the key reads as its default 0. The shop returns to
        // scene 0 in both cases.
        EXPECT_EQ(s.store().getInt("Player", 0), c.worn) << c.look;
        EXPECT_EQ(s.t.engine.scenes().activeScene().buildIndex, 0);
    }
}

TEST(PlayerShopTest, MissingContentLeavesAnEmptyShopWithAWarning) {
    struct Case {
        const char* removed;
        const char* warning;
    } cases[] = {
        {"resources/Character prefabs/Player base prefab.json", "No player prefab in resources"},
        {"resources/Player_0.json", "No player outfits in resources"},
    };
    for (const auto& c : cases) {
        // Works on a copy, so the removal never touches the shared fixture. The directory is
        // declared before the shop and so outlives the engine that reads from it.
        testing_support::ScratchDir dir("shop");
        std::filesystem::copy(kFixture, dir.path, std::filesystem::copy_options::recursive);
        // Taking away Player_0 alone empties the row although Player_1 and later files remain: the
        // looks are counted from 0 up to the first gap.
        std::filesystem::remove(dir.path / c.removed);
        Shop s(100, dir.path);
        // A stored choice of 3 points past the end of an empty row and must not be used as an
        // index.
        s.store().setInt("Player", 3);
        auto& shop = s.open();
        EXPECT_EQ(shop.mannequinCount(), 0) << c.removed;
        EXPECT_TRUE(s.t.log().contains(c.warning)) << s.t.logText();
        EXPECT_FALSE(s.shown(shop.unlockButton));
        EXPECT_FALSE(s.shown(shop.rightButton));
        EXPECT_FALSE(s.shown(shop.leftButton));
        // With no mannequins, stepping and buying have to return without touching the row or the
        // diamonds.
        shop.ChangeCharacter(true);
        shop.Unlock();
        s.t.frames(2);
        EXPECT_EQ(s.store().getInt("Diamonds", -1), 100);
        EXPECT_EQ(s.t.errors(), 0) << s.t.logText();
    }
}
