/*
 * Places keys over a basket in the Game scene, collects them by press or by ball, and follows the
 * count from the store's ActivatedKey to the holder's icons. The third key sets the flag that
 * makes the end of the level open LockerScene. Since the count lives in the store, it has to be
 * written before a load for the holder to start from it.
 */
#include "game/core/Key.h"

#include <gtest/gtest.h>

#include "engine/input/PointerEvent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/meta/KeyHolderManager.h"
#include "tests/game/rewards/RewardsFixture.h"

using rewards_testing::Rewards;

namespace {

// The stand-in level has no ball for the aim controller to hold; its lines are set aside.
int ownErrors(Rewards& r) { return r.t.errorsWithout("new controller"); }

KeyHolderManager& holder() { return *KeyHolderManager::inst(); }

std::vector<bool> lit() {
    std::vector<bool> out;
    // A lit icon is recognised by its sprite, compared with the holder's own, so the result
    // follows the order of Keys.
    for (auto& icon : holder().Keys) out.push_back(icon->getComponent<engine::Image>()->sprite == holder().ActiveedKeySprite);
    return out;
}

// A key riding above a stand-in basket, as the level manager places one.
Key& placeKey(Rewards& r) {
    auto& basket = r.t.engine.createObject("Basket");
    basket.transform().setPosition({0, 0.5f, 4});
    auto& key = r.t.engine.instantiate("templates/key.json");
    key.getComponent<Key>()->startMoving(true, basket, 1.0f);
    return *key.getComponent<Key>();
}

void press(Key& key) { key.onPointerDown(engine::PointerEvent{}); }

}  // namespace

TEST(KeysTest, KeysOverSeveralLevelsLightTheIconsAndTheLastLevelsEndOpensTheRoom) {
    Rewards r(0);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        Key& key = placeKey(r);
        r.t.frames(2);
        // The basket's 0.5 plus the 1.0 given to startMoving.
        EXPECT_FLOAT_EQ(key.transform().position().y, 1.5f);  // riding above its basket
        press(key);
        press(key);  // a second press, and a ball in the same frame, take the same key
        r.t.seconds(0.8f);
        EXPECT_FALSE(key.gameObject().activeSelf());
        EXPECT_EQ(r.store().getInt("ActivatedKey"), k);
        std::vector<bool> expected(3, false);
        for (int i = 0; i < k; ++i) expected[static_cast<std::size_t>(i)] = true;
        EXPECT_EQ(lit(), expected);
        EXPECT_EQ(r.store().getString("IsLockerSceneReady"), k == 3 ? "true" : "");
        if (k < 3) {
            r.load();  // the next level keeps the lit icons
            r.t.frames(2);
            EXPECT_EQ(lit(), expected);
        }
    }
    r.win();
    r.t.seconds(0.6f);
    EXPECT_TRUE(r.t.engine.scenes().isLoaded("LockerScene"));
    EXPECT_FALSE(r.at("UI").activeSelf());
    // The three keys are spent as the room opens, so the count and the icons go back to empty.
    EXPECT_EQ(r.store().getInt("ActivatedKey"), 0);
    EXPECT_EQ(lit(), std::vector<bool>(3, false));
    EXPECT_EQ(ownErrors(r), 0) << r.t.logText();
}

TEST(KeysTest, ABallCollectsTheKeyAndAFullHolderTakesNoMore) {
    Rewards r(0);
    r.store().setInt("ActivatedKey", 3);
    r.load();
    Key& key = placeKey(r);
    r.t.frames(2);
    auto& ball = r.t.engine.instantiate("templates/ball.json");
    ball.transform().setPosition(key.transform().position());
    // Without gravity the ball stays where it was put, overlapping the key, until the contact is
    // noticed.
    if (auto* body = ball.getComponent<engine::Rigidbody>()) body->setUseGravity(false);
    r.t.seconds(0.8f);
    EXPECT_TRUE(key.collected());
    EXPECT_FALSE(key.gameObject().activeSelf());
    // The key still goes, but the count must stay at three, the number of icons.
    EXPECT_EQ(r.store().getInt("ActivatedKey"), 3);
}

TEST(KeysTest, AKeyNotCollectedIsGoneAfterItsLifetime) {
    Rewards r(0);
    Key& key = placeKey(r);
    // A Ref turns empty when its object is destroyed, where a plain reference would be left
    // dangling, so it can still be tested after the key is gone.
    const engine::Ref<engine::GameObject> object = key.gameObject();
    // At 9.9 s the key is still there at full size; 1.2 s later, at 11.1 s, it must be gone.
    r.t.seconds(9.9f);
    EXPECT_TRUE(object);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
    r.t.seconds(1.2f);
    EXPECT_FALSE(object);
    EXPECT_EQ(r.store().getInt("ActivatedKey"), 0);
}

TEST(KeysTest, TheCatalogueDropsKeysOnBasketsOnly) {
    // Level 4 has baskets, level 1 a cup: over many loads about a third of the basket loads get one.
    for (int level : {1, 4}) {
        Rewards r(0);
        int withKey = 0;
        const int loads = 60;
        for (int i = 0; i < loads; ++i) {
            r.store().setInt("Level", level);
            r.t.engine.scenes().loadScene("Game");
            r.t.frames(2);
            auto keys = r.t.engine.findObjectsWithTag("Key");
            ASSERT_LE(keys.size(), 1u);
            withKey += static_cast<int>(keys.size());
            if (!keys.empty()) {
                EXPECT_NE(keys[0]->getComponent<Key>()->rideTarget(), nullptr);
            }
        }
        if (level == 1) {
            EXPECT_EQ(withKey, 0);
        } else {
            // A third of 60 loads is 20, and the random draw may stray by 10 either way, so 10 to
            // 30 pass.
            EXPECT_NEAR(withKey, loads / 3.0, 10);
        }
    }
}
