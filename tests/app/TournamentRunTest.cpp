// A whole tournament through the headless runner: the play screen's button, three matches on the
// court played by the autoplayer's swipes, the results scene after each; then the printed store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/host/Autoplayer.h"
#include "app/host/HeadlessRunner.h"
#include "app/host/TournamentAutoplay.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedRun.h"

namespace {
constexpr int kFirstLevelWithTheButton = 19;
}  // namespace

class TournamentRunTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(TournamentRunTest, TheButtonLeadsToACourtWonBySwipesAndTheStoreHoldsTheTournamentsKeys) {
    testing_support::ScratchDir dir("tournament-run-" + std::to_string(GetParam()));
    host::HostOptions o = testing_support::headlessRunIn(dir.path);
    o.seed = GetParam();
    o.fromLevel = kFirstLevelWithTheButton;
    std::ostringstream played;
    host::Autoplayer::Options a;
    a.out = &played;
    a.tournaments = 1;
    host::Autoplayer player(a);
    const auto [rc, printed, log] = testing_support::runCaptured(o, player.driver());
    ASSERT_EQ(rc, 0) << played.str();
    ASSERT_EQ(player.finish(), 0) << player.failure() << "\n" << played.str() << testing_support::tail(log, 3000);

    const auto& t = player.tournament();
    EXPECT_EQ(t.completed(), 1);
    EXPECT_GE(t.matchesWon(), 3) << played.str();
    const auto store = nlohmann::json::parse(printed.substr(printed.find('{')));
    EXPECT_EQ(store.value("Tournament", -1), 1) << printed;
    EXPECT_EQ(store.value("Tournament Match Number", -1), 0) << printed;
    EXPECT_EQ(store.value("Match", -1), 3) << printed;
    // The draw around the first match: its opponent, then the next two.
    const int second = store.value("Middle Layer Player Opponent", -1);
    ASSERT_TRUE(second == 2 || second == 3) << printed;
    EXPECT_EQ(store.value("Opponent " + std::to_string(second), -1), 1) << printed;
    EXPECT_EQ(store.value("Opponent 1", -1), 0) << printed;
    // One diamond for every serve of the player, none for anything else.
    EXPECT_GE(store.value("Diamonds", -1), 3) << printed;
    EXPECT_EQ(log.find("error:"), std::string::npos) << log.substr(log.find("error:"), 400);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TournamentRunTest, testing::Values(1u, 7u, 2024u),
                         [](const testing::TestParamInfo<std::uint32_t>& info) { return "Seed" + std::to_string(info.param); });
