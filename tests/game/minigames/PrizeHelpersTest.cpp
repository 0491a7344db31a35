#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/Smoke.h"
#include "game/minigames/Spawner.h"
#include "tests/support/TestEngine.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/minigames";

struct Helpers {
    testing_support::TestEngine t{1, kFixtures};
    engine::GameObject* root = &t.engine.instantiate("templates/helpers.json");
    engine::GameObject& obj(const std::string& path) { return root->transform().find(path)->gameObject(); }
    std::vector<std::string> childNames(const std::string& path) {
        std::vector<std::string> names;
        for (auto* child : obj(path).transform().children()) names.push_back(child->gameObject().name());
        return names;
    }
};

}  // namespace

TEST(PrizeHelpersTest, ASpawnerMakesItsCopiesOneByOneInTheTemplatesPlaceAndClearsThemWhenShownAgain) {
    Helpers h;
    auto& stars = h.obj("Stars");
    auto& spawner = *stars.getComponent<Prizmora::Spawner>();
    for (int round = 0; round < 2; ++round) {
        // Shown during a frame, as a game shows it: the copies of the last time go at its end.
        h.root->getComponent<engine::Canvas>()->invokeLater(0, [&] { stars.setActive(true); });
        h.t.frames(2);
        EXPECT_EQ(spawner.spawnedObjects.size(), 1u);
        h.t.seconds(0.5f);
        EXPECT_EQ(spawner.spawnedObjects.size(), 2u);
        h.t.seconds(0.5f);  // the third a second after the first
        EXPECT_EQ(spawner.spawnedObjects.size(), 3u) << "round " << round;
        h.t.seconds(2);
        EXPECT_EQ(spawner.spawnedObjects.size(), 3u);
        EXPECT_FALSE(h.obj("Stars/Star").activeSelf());
        // Each copy took the template's place, so they stand between its neighbours.
        EXPECT_EQ(h.childNames("Stars"),
                  (std::vector<std::string>{"Before", "Star(Clone)", "Star(Clone)", "Star(Clone)", "Star", "After"}));
        stars.setActive(false);
    }
}

TEST(PrizeHelpersTest, SmokePuffsRiseFromAroundTheirSpotGrowingAndFadingInALoop) {
    Helpers h;
    h.obj("Smoke").setActive(true);
    auto& smoke = *h.obj("Smoke").getComponent<Prizmora::Smoke>();
    ASSERT_EQ(smoke.createdSmokeParticles.size(), 4u);
    EXPECT_FALSE(h.obj("Smoke/Puff").activeSelf());
    h.t.seconds(0.25f);  // half way up at two cycles a second
    for (auto& puff : smoke.createdSmokeParticles) {
        auto* rt = puff->getComponent<engine::RectTransform>();
        EXPECT_NEAR(rt->anchoredPosition.y, 50, 12);
        EXPECT_NEAR(rt->anchoredPosition.x, 0, 6);
        EXPECT_NEAR(rt->sizeDelta.x, 75, 5);
        EXPECT_GT(puff->getComponent<engine::Image>()->color.a, 0.85f);
    }
    h.t.seconds(0.5f);  // a new cycle: back near the spot, faint again
    for (auto& puff : smoke.createdSmokeParticles) EXPECT_LT(puff->getComponent<engine::RectTransform>()->anchoredPosition.y, 60);
    EXPECT_EQ(smoke.colorAt(0).a, 0);
    EXPECT_EQ(smoke.colorAt(0.5f).a, 1);
    EXPECT_EQ(smoke.colorAt(1).a, 0);
}
