/*
 * Checks how a stored number becomes the clothes on a character model. A test writes "Player" or
 * "Match" to the store, instantiates a model, and then reads two places: the Outfit held by
 * ModifyOutfit, and the colours and hats that CharacterModel ended up with. The store has to be
 * written before the model is made, since the choice is taken while the model comes up. Other
 * tests swap the outfit on a live model and call SetOutfit themselves, and the last ones go
 * through LoadCharacters and whole match levels.
 */
#include "game/meta/ModifyOutfit.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "game/meta/LoadCharacters.h"
#include "game/meta/Resources.h"
#include "game/modes/match/CharacterModel.h"
#include "tests/game/modes/MatchFixture.h"
#include "tests/support/TestEngine.h"

namespace {

struct Dressing {
    testing_support::TestEngine t;
    explicit Dressing(std::filesystem::path content = {}) : t(1, std::move(content)) {}
    engine::Store& store() { return t.engine.store(); }
    // Each call adds another model, so a test that changes the store calls this again to see the
    // new choice. The result is dereferenced unchecked, so the content must hold the named prefab.
    engine::GameObject& model(const char* name = Resources::kPlayerModel) {
        return *Resources::instantiate(name, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    }
};

ModifyOutfit& outfitOf(engine::GameObject& g) { return *g.getComponent<ModifyOutfit>(); }
// Reads the slot's first renderer, so the slot must have one. The colour is the one being drawn,
// which shows that an outfit reached the mesh and not just the outfit field.
engine::Color slotColor(engine::GameObject& g, int slot) { return g.getComponent<CharacterModel>()->bodySlot(slot).front()->drawColor(); }
// The index has the same meaning as an outfit's hatType; at() throws when there is no such hat.
engine::GameObject& hatOf(engine::GameObject& g, int i) { return *g.getComponent<CharacterModel>()->hats.at(static_cast<std::size_t>(i)); }
engine::Color color(const engine::MaterialPtr& m) { return m->color; }

}  // namespace

// Every shipped look loads, and no two of a kind are the same look.
TEST(OutfitTest, EveryShippedOutfitLoadsAndEachLooksDifferent) {
    Dressing d;
    for (const char* prefix : {"Player_", "Outfit_"}) {
        // The looks are numbered from 0 without gaps, so a count of 8 means prefix0 to prefix7
        // must all load.
        const int count = Outfit::Count(prefix);
        EXPECT_GE(count, 8) << prefix;
        // Equal looks collapse into one entry: 8 outfits with one repeated pair leave 7 entries,
        // and the size check fails. Of the colours only the shirt's counts, so two looks that
        // differ in nothing but their pants are the same here.
        std::set<std::tuple<int, int, bool, bool, float, float, float>> looks;
        for (int n = 0; n < count; ++n) {
            const auto o = Outfit::Load(prefix + std::to_string(n));
            ASSERT_TRUE(o) << prefix << n;
            // A null material ends the test at this point, which is why the shirt can be
            // dereferenced on the next line.
            for (const auto* m : {&o->skin, &o->hatMat, &o->shirt, &o->pants, &o->shoes, &o->racket, &o->hair}) ASSERT_TRUE(*m) << o->name;
            const engine::Color shirt = o->shirt->color;
            looks.insert({o->hatType, o->hairType, o->glasses, o->female, shirt.r, shirt.g, shirt.b});
        }
        EXPECT_EQ(static_cast<int>(looks.size()), count) << prefix;
    }
    EXPECT_EQ(d.t.errors(), 0) << d.t.logText();
}

// The model wears the stored choice: the player's pick, the opponent by the match count, which
// goes round the looks there are.
TEST(OutfitTest, ModelsWearTheStoredChoice) {
    Dressing d;
    // Expected names follow the content's own count. With 8 opponents, a stored 9 wears Outfit_1
    // and a stored -1 wears Outfit_7, so the wrap has to give a non-negative result for negative
    // numbers too.
    const int opponents = Outfit::Count("Outfit_");
    struct Case {
        const char* model;
        const char* key;
        int stored;
        std::string worn;
    } cases[] = {
        {Resources::kPlayerModel, "Player", 0, "Player_0"},
        {Resources::kPlayerModel, "Player", 3, "Player_3"},
        {Resources::kOpponentModel, "Match", 2, "Outfit_2"},
        {Resources::kOpponentModel, "Match", opponents + 1, "Outfit_1"},
        {Resources::kOpponentModel, "Match", -1, "Outfit_" + std::to_string(opponents - 1)},
    };
    for (const auto& c : cases) {
        d.store().setInt(c.key, c.stored);
        auto& m = d.model(c.model);
        ASSERT_TRUE(outfitOf(m).outfit) << c.key << c.stored;
        EXPECT_EQ(outfitOf(m).outfit->name, c.worn);
        // The name alone would pass even if nothing had been put on; slot 1 is where the shirt
        // goes.
        EXPECT_EQ(slotColor(m, 1), color(outfitOf(m).outfit->shirt)) << c.worn;
    }
}

TEST(OutfitTest, AFemaleOutfitShowsTheSkirtAndSetsTheHatForwardOnce) {
    Dressing d;
    auto& m = d.model();
    auto& dress = outfitOf(m);
    // Baseline for every hat check below, so it has to be read before SetOutfit moves anything.
    const engine::Vec3 rest = hatOf(m, 1).transform().position();
    dress.outfit = Outfit::Load("Player_2");  // female, with the band
    // Guards the test's premise: the skirt and hat checks mean something only while Player_2 is
    // female and wears hat 1.
    ASSERT_TRUE(dress.outfit && dress.outfit->female && dress.outfit->hatType == 1);
    for (int applied = 0; applied < 2; ++applied) {  // a second outfit must not step it again
        dress.SetOutfit(false);
        EXPECT_TRUE(dress.skirt->activeSelf());
        EXPECT_TRUE(hatOf(m, 1).activeSelf());
        EXPECT_FALSE(hatOf(m, 0).activeSelf());
        const engine::Vec3 moved = hatOf(m, 1).transform().position() - rest;
        // Measured from the rest position, not from the previous round: a step added on each call
        // would give twice kHatForward in round 1.
        EXPECT_NEAR(moved.z, ModifyOutfit::kHatForward, 1e-5f) << applied;
        EXPECT_NEAR(moved.x, 0, 1e-5f);
        EXPECT_NEAR(moved.y, 0, 1e-5f);
    }
    // Passing true takes the forward step back, so the hat returns to its rest position although
    // the outfit is still the female one.
    dress.SetOutfit(true);  // as authored
    EXPECT_NEAR(glm::distance(hatOf(m, 1).transform().position(), rest), 0, 1e-5f);
    dress.outfit = Outfit::Load("Player_1");  // a cap, no skirt
    dress.SetOutfit(false);
    EXPECT_FALSE(dress.skirt->activeSelf());
    EXPECT_NEAR(glm::distance(hatOf(m, 1).transform().position(), rest), 0, 1e-5f);
}

TEST(OutfitTest, ASlotIndexOutOfRangeIsAnErrorNamingTheOutfitAndPutsNothingOn) {
    Dressing d;
    auto& m = d.model();
    auto& dress = outfitOf(m);
    // Taken while the model wears its first outfit, so any part of Player_1 that slips through
    // shows up as a different colour.
    const engine::Color before = slotColor(m, 1);
    dress.outfit = Outfit::Load("Player_1");
    for (int bad : {4, -1}) {
        dress.rendererShirtIndex = bad;
        // The error count covers captured lines, so without clearing them the second round would
        // count 2.
        d.t.log().clearCaptured();
        dress.SetOutfit(false);
        ASSERT_EQ(d.t.errors(), 1) << bad;
        const std::string line = d.t.engine.log().captured().back().text;
        EXPECT_NE(line.find("\"Player_1\""), std::string::npos) << line;
        EXPECT_NE(line.find("slot " + std::to_string(bad)), std::string::npos) << line;
        // The bad index stops the whole outfit, not just the shirt: the old colour stays and hat 0
        // is not switched on. The index therefore has to be checked before the first piece is
        // applied.
        EXPECT_EQ(slotColor(m, 1), before);
        EXPECT_FALSE(hatOf(m, 0).activeSelf());
    }
}

TEST(OutfitTest, AMissingOutfitLeavesTheModelsOwnLook) {
    Dressing d;
    const engine::Color own = slotColor(d.model(), 1);
    // The player's number is not wrapped as the opponent's is: 999 asks for a look that does not
    // exist, the outfit stays empty, and this does not count as an error.
    d.store().setInt("Player", 999);
    auto& m = d.model();
    EXPECT_FALSE(outfitOf(m).outfit);
    EXPECT_EQ(slotColor(m, 1), own);
    EXPECT_EQ(d.t.errors(), 0) << d.t.logText();
}

TEST(OutfitTest, LoadCharactersStandsBothModelsWhereTheCourtSays) {
    Dressing d;
    d.store().setInt("Player", 4);
    d.store().setInt("Match", 5);
    for (bool playerOnly : {false, true}) {
        auto& at = d.t.engine.createObject("PlayerSpot");
        at.transform().setPosition({1, 0, -3});
        auto& holder = d.t.engine.createObject("Characters");
        // Activation is what makes LoadCharacters do its work, so the holder is kept inactive
        // until the position and the playerOnly flag are set. On an active holder it would run
        // inside addComponent, before either was there.
        holder.setActive(false);
        auto& load = holder.addComponent<LoadCharacters>();
        load.playerPosition = at.transform();
        load.playerOnly = playerOnly;
        holder.setActive(true);
        ASSERT_TRUE(load.playerModel);
        EXPECT_EQ(load.playerModel->transform().position(), engine::Vec3(1, 0, -3));
        EXPECT_EQ(outfitOf(*load.playerModel).outfit->name, "Player_4");
        // With playerOnly the opponent reference stays empty, so its outfit may be looked at only
        // in the other round.
        EXPECT_EQ(static_cast<bool>(load.opponentModel), !playerOnly);
        if (!playerOnly) {
            EXPECT_EQ(outfitOf(*load.opponentModel).outfit->name, "Outfit_5");
        }
    }
}

TEST(OutfitTest, WithoutTheModelsLoadCharactersWarnsAndStandsNobody) {
    Dressing d(std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/core");
    // This holder is active from the start, so the component runs during addComponent and the
    // warning is already logged on the next line.
    auto& load = d.t.engine.createObject("Characters").addComponent<LoadCharacters>();
    EXPECT_FALSE(load.playerModel);
    EXPECT_FALSE(load.opponentModel);
    EXPECT_TRUE(d.t.log().contains("No player/opponent prefab in resources")) << d.t.logText();
    EXPECT_EQ(d.t.errors(), 0);
}

// Every match level dresses its two players from the store.
TEST(OutfitTest, MatchLevelsDressThePlayerAndTheOpponent) {
    for (int id : {18, 24, 34}) {
        match_testing::MatchLevel m(id);
        auto& player = m.player().gameObject();
        auto& opponent = m.opponent().gameObject();
        ASSERT_TRUE(outfitOf(player).outfit) << id;
        // Nothing was stored, so both choices read as 0.
        EXPECT_EQ(outfitOf(player).outfit->name, "Player_0");
        EXPECT_EQ(outfitOf(opponent).outfit->name, "Outfit_0");
        // The racket is checked on one side and the shirt on the other, so two different parts of
        // an outfit are followed to their renderers.
        EXPECT_EQ(player.getComponent<CharacterModel>()->racket.front()->drawColor(), color(outfitOf(player).outfit->racket));
        EXPECT_EQ(slotColor(opponent, 1), color(outfitOf(opponent).outfit->shirt));
    }
}
