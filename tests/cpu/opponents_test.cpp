// The opponent table, the characters' constructor values and the base
// behaviour every character falls back on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cpu/cpu_mastar.h"
#include "cpu/opponents.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/hand.h"
#include "rules/mpsz.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/deal_context.h"

namespace {

TEST(Opponents, TableHoldsTheFourCharactersByOpponentNumber) {
    CreateOpponents();
    struct Expect { const char* name; const char* line0; int portrait, voice; };
    const Expect want[4] = {
        {"岡部　剛", "雀荘「青嵐亭」のマスター", 0, 1},
        {"柏木　沙耶", "雀荘「青嵐亭」に遊びに来る女子大生。", 2, 3},
        {"谷口　健太", "まだ高校生なのに、雀荘「青嵐亭」の常連客。", 1, 2},
        {"森下　美咲", "マスターの孫でまだ中学生の女の子。", 3, 4},
    };
    ASSERT_NE(nullptr, dynamic_cast<CPU_OKABE*>(opponentTable[0]));
    ASSERT_NE(nullptr, dynamic_cast<CPU_KASHI_SAYA*>(opponentTable[1]));
    ASSERT_NE(nullptr, dynamic_cast<CPU_TOITOI_KUN*>(opponentTable[2]));
    ASSERT_NE(nullptr, dynamic_cast<CPU_MORI_MISA*>(opponentTable[3]));
    for (int i = 0; i < 4; ++i) {
        const CPU_MASTAR& o = *opponentTable[i];
        EXPECT_STREQ(want[i].name, o.name);
        EXPECT_STREQ(want[i].line0, o.profile[0]);
        EXPECT_EQ(want[i].portrait, o.portraitNo);
        EXPECT_EQ(want[i].voice, o.voiceNo);
        EXPECT_EQ(0, o.seat);
    }
    EXPECT_STREQ("リーチよりもトイトイを先に覚えたのである。", opponentTable[2]->profile[3]);
    EXPECT_STREQ("", opponentTable[1]->profile[1]);
    EXPECT_STREQ("", opponentTable[0]->profile[3]);
    const auto* saya = static_cast<CPU_KASHI_SAYA*>(opponentTable[1]);
    EXPECT_EQ(1, saya->callBias);
    EXPECT_EQ(0, saya->plan);
    EXPECT_EQ(0, saya->guardList[0]);

    // Creating again replaces the objects (no leak under the sanitizer);
    // deleting empties every entry.
    opponentTable[3]->SetSeat(2);
    CreateOpponents();
    EXPECT_EQ(0, opponentTable[3]->seat);
    DeleteOpponents();
    for (CPU_MASTAR* o : opponentTable) EXPECT_EQ(nullptr, o);
}

class BaseBehaviour : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTableState();
        SetDefaultOptions(optionRecord);
        base.SetSeat(1);
    }
    void Hand(const std::string& mpsz) {
        std::vector<int32_t> tiles;
        std::string error;
        ASSERT_TRUE(ParseMpsz(mpsz, tiles, error)) << error;
        Tehai& h = tehai[1];
        std::memset(&h, 0, sizeof h);
        for (size_t i = 0; i < tiles.size(); ++i) h.tile[i] = tiles[i];
        h.count = static_cast<int32_t>(tiles.size());
    }
    // The riichi candidates the deal flow lists before asking.
    void ListRiichiDiscards() {
        SetTehaiCount(dealContext, 1, 0);
        MakeReachSutehai(dealContext);
    }
    CPU_MASTAR base;
};

TEST_F(BaseBehaviour, DeclinesEveryCallAndDiscardsTheDrawnTile) {
    int out = 99;
    EXPECT_FALSE(base.DecideChi(3, &out));
    EXPECT_EQ(0, out);
    out = 99;
    EXPECT_FALSE(base.DecideKan(&out));
    EXPECT_EQ(0, out);
    EXPECT_FALSE(base.DecidePon(3));
    EXPECT_FALSE(base.DecideMinkan(3));
    Hand("123m456p789s22457z");
    EXPECT_EQ(13, base.SelectSutehai());
}

// 123m 456p 789s 22z 557m: discarding 5m waits on 6m (four live at most),
// discarding 7m waits on 5m and 2z (eight, the seat's own copies not
// subtracted).
TEST_F(BaseBehaviour, RiichiTakesTheDiscardWithTheMostLiveWinningTiles) {
    Hand("123m456p789s22z557m");
    ListRiichiDiscards();
    ASSERT_EQ(2, dealContext.ReachSutehaiCount);
    const RulesContext before = dealContext;
    int out = 99;
    ASSERT_TRUE(base.DecideReach(&out));
    EXPECT_EQ(7, dealContext.ReachSutehaiList[out] & 63);
    // The look-ahead works on its own context: the deal's analysis is intact.
    EXPECT_EQ(0, std::memcmp(&before, &dealContext, sizeof before));
}

TEST_F(BaseBehaviour, RiichiSkipsAFuritenWaitAndDeclinesWithNoLiveTile) {
    Hand("123m456p789s22z557m");
    seatState[1].discardedKinds[33] = 1;  // the seat threw a 2z: the 5m/2z wait is furiten
    kawa[2].tile[0] = 6;                  // one 6m visible
    kawa[2].count = 1;
    ListRiichiDiscards();
    int out = 99;
    ASSERT_TRUE(base.DecideReach(&out));
    EXPECT_EQ(5, dealContext.ReachSutehaiList[out] & 63);

    // All four 6m visible: nothing live is left.
    for (int i = 1; i < 4; ++i) kawa[2].tile[i] = 6;
    kawa[2].count = 4;
    ListRiichiDiscards();
    out = 99;
    EXPECT_FALSE(base.DecideReach(&out));
    EXPECT_EQ(0, out);
}

}  // namespace
