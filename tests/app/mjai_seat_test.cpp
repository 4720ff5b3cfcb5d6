// An mjai bot at a regular's seat in the game itself: when it fails, the
// regular says so in a balloon, the base player plays on and the game ends.
#include <gtest/gtest.h>

#include <cstring>

#include "app/balloon.h"
#include "app/mjai_link.h"
#include "harness.h"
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
    // The game's record names the seat the bot fell back from.
    EXPECT_STREQ(MjaiSeatRecordName(2, "柏木"), "柏木 (mjai→base)");
    EXPECT_EQ(MjaiSeatRecordName(1, "岡部"), nullptr);
}

}  // namespace
