// An mjai bot at a regular's seat in the game itself: when it fails, the
// regular says so in a balloon, the base player plays on and the game ends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/balloon.h"
#include "app/layers.h"
#include "app/mjai_link.h"
#include "app/scene.h"
#include "app/windows.h"
#include "cpu/cpu_mastar.h"
#include "records/table_state.h"
#include "harness.h"
#include "probes.h"
#include "scripted_players.h"

namespace {

TEST(MjaiSeatInTheGame, AFailingBotGivesTheSeatToTheBasePlayerWithABalloon) {
    RequestMjaiSeat(2, {MJAI_TEST_BOT, "illegal"}, 2000, false);
    AppHarness h;
    ASSERT_EQ(0, h.Start(20240611));
    ShortGameRules();
    KeyboardPlayer player;
    // The whole game goes on in the simulator's tests; here, the deal after the balloon.
    bool said = false;
    int frames = 0, deals = 0;
    uint32_t last = sceneNumber;
    for (; h.running() && frames < 40000 && deals < 2; ++frames) {
        player.Act(h.input());
        h.Step();
        for (const Balloon& b : balloons)
            said |= b.active && b.speaker == 1 && std::strcmp(b.line2, "ここからは自分で打ちます") == 0;
        if (said && sceneNumber == SCENE_DEAL_START && last != SCENE_DEAL_START) ++deals;
        last = sceneNumber;
    }
    EXPECT_TRUE(said) << "no balloon from the bot's seat";
    EXPECT_EQ(deals, 2) << "the game did not go on";
    // The plate no longer says AI once the base player has the seat.
    EXPECT_EQ(nullptr, std::strstr(SeatPlateName(2), "AI"));
    // The game's record names the seat the bot fell back from.
    EXPECT_STREQ(MjaiSeatRecordName(2, "柏木"), "柏木 (mjai→base)");
    EXPECT_EQ(MjaiSeatRecordName(1, "岡部"), nullptr);
}

// While the bot plays the seat its plate says so: "AI" beside the regular's
// name, on the score plates as drawn.
TEST(MjaiSeatInTheGame, ThePlateOfTheBotsSeatSaysAI) {
    RequestMjaiSeat(2, {MJAI_TEST_BOT}, 5000, false);
    AppHarness h;
    ASSERT_EQ(0, h.Start(20240611));
    ShortGameRules();
    KeyboardPlayer player;
    for (int frames = 0; h.running() && frames < 4000 && !(sceneNumber == SCENE_DISCARD && tableState.turnSeat == 0);
         ++frames) {
        player.Act(h.input());
        h.Step();
    }
    ASSERT_EQ(SCENE_DISCARD, sceneNumber);
    const std::string regular = opponentTable[seatState[2].opponentIndex]->name;
    EXPECT_EQ(regular + " AI", SeatPlateName(2));
    EXPECT_EQ(std::string(opponentTable[seatState[1].opponentIndex]->name), SeatPlateName(1));
    plat::ClearScreen();
    plat::SetDrawBrightness(255, 255, 255);
    DrawScorePlates();
    std::vector<uint32_t> frame(800 * 600);
    plat::ReadScreen(frame.data());
    plat::Flip();
    const int x = layoutTables.plateX[2] + 8, y = layoutTables.plateY[2] + 8;
    EXPECT_GT(probes::TextMatch(frame, x, y, (regular + " AI").c_str(), 0xffffff, plat::kDefaultFont, 0, 0x006400), 0.9);
    EndMjaiSeat();
}

}  // namespace
