// Fu lines, limits and payments.
#include "rules/score.h"

#include "rules_fixture.h"

class ScoreTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        for (int s = 0; s < 4; ++s) seatState[s].seatWind = (s + 3) % 4;  // seat 1 deals, seat 0 is North
        Wanpai[4].tile = 35;
    }
    std::string Lines() const {
        std::string out;
        for (int i = 0; i < cx.AgariScore.fuLineCount; ++i) {
            if (i) out += ' ';
            out += cx.AgariScore.line[i].name + std::to_string(cx.AgariScore.line[i].fu);
        }
        return out;
    }
};

TEST_F(ScoreTest, FuLines) {
    struct Case {
        const char* name;
        const char* hand;
        WinKind winType;
        const char* meld;  // chi, or "" / an ankan when it starts with 'K'
        const char* lines;
        int32_t totalFu;
        int32_t points;
    } cases[] = {
        {"pinfu ron", "234m567p234s88s67s5s", WinKind::Ron, "", "副底20 加符10 両面0", 30, 2000},
        {"pinfu tsumo", "234m567p234s88s67s5s", WinKind::Tsumo, "", "副底20 両面0", 20, 2600},
        {"open runs ron", "567p234s88s67s5s", WinKind::Ron, "234m", "副底20 両面0 特例10", 30, 1000},
        {"open runs tsumo", "567p234s88s67s5s", WinKind::Tsumo, "234m", "副底20 自模2 両面0", 22, 1000},
        {"seven pairs", "2288m3366p445577s", WinKind::Tsumo, "", "特例25", 25, 6400},
        {"dragon kan", "234m567p88s67s5s", WinKind::Ron, "K5555z", "副底20 加符10 両面0", 62, 2300},
        {"closed wait tsumo", "234m567p234s88s57s6s", WinKind::Tsumo, "", "副底20 自模2 嵌張2", 24, 2000},
        {"edge wait", "12m456p789s11z555s3m", WinKind::Ron, "", "副底20 加符10 辺張2", 38, 1300},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.meld[0] == 'K') AddMeld(kAnkan, c.meld + 1);
        else if (c.meld[0]) AddMeld(kChi, c.meld);
        if (std::string(c.name) == "edge wait") seatState[0].isRiichi = 1;
        ASSERT_TRUE(Score(c.hand, c.winType)) << c.name;
        EXPECT_EQ(cx.Settlement.points, c.points) << c.name;
        EXPECT_EQ(Lines(), c.lines) << c.name;
        EXPECT_EQ(cx.AgariScore.totalFu, c.totalFu) << c.name;
    }
}

TEST_F(ScoreTest, SetAndPairFu) {
    seatState[0].seatWind = 0;  // East seat in the East round: a double-wind pair
    ASSERT_TRUE(Score("234m567p234s678s1z1z", WinKind::Tsumo));
    EXPECT_EQ(cx.AgariScore.jantoFu, 4);
    EXPECT_EQ(cx.AgariScore.totalFu, 28);

    SetUp();
    AddMeld(kPon, "777z");
    AddMeld(kAnkan, "1111p");
    ASSERT_TRUE(Score("555m234s6z6z", WinKind::Tsumo));
    // Sorted: 555m concealed simple triplet, 1111p concealed terminal kan,
    // 234s, 777z open honour triplet; the green-dragon pair.
    EXPECT_EQ(cx.AgariScore.mentsuFu[0], 4);
    EXPECT_EQ(cx.AgariScore.mentsuFu[1], 32);
    EXPECT_EQ(cx.AgariScore.mentsuFu[2], 0);
    EXPECT_EQ(cx.AgariScore.mentsuFu[3], 4);
    EXPECT_EQ(cx.AgariScore.jantoFu, 2);
    EXPECT_EQ(cx.AgariScore.totalFu, 20 + 2 + 2 + 4 + 32 + 4 + 2);
}

TEST_F(ScoreTest, Limits) {
    struct Case {
        int32_t han, fu;
        bool dealer, kazoe, combine;
        int32_t points;
        const char* limit;
    } cases[] = {
        {1, 30, false, false, false, 1000, ""},
        {4, 30, false, false, false, 7700, ""},  // no rounding up to mangan
        {4, 40, false, false, false, 8000, "　　　満貫"},
        {3, 70, true, false, false, 12000, "　　　満貫"},
        {2, 25, false, false, false, 1600, ""},
        {4, 25, false, false, false, 6400, ""},
        {1, 22, true, false, false, 1500, ""},
        {6, 30, false, false, false, 12000, "　 ハネ満"},
        {8, 30, true, false, false, 24000, "　　　倍満"},
        {11, 30, false, false, false, 24000, "　 ３倍満"},
        {13, 30, false, false, false, 24000, "　 ３倍満"},
        {13, 30, false, true, false, 32000, "　数え役満"},
        {100, 30, true, false, false, 48000, "　　役満"},
        {200, 30, false, false, false, 32000, "　　役満"},
        {200, 30, false, false, true, 64000, " ダブル役満"},
        {300, 30, false, false, true, 96000, "トリプル役満"},
        {400, 30, false, false, true, 128000, "フォース役満"},
    };
    for (const Case& c : cases) {
        cx.Question.rules.KazoeYakuman = c.kazoe;
        cx.Question.rules.YakumanCombine = c.combine;
        EXPECT_EQ(CalcTensu(cx, c.han, c.fu, c.dealer), c.points) << c.han << " han " << c.fu << " fu";
        EXPECT_STREQ(cx.AgariScore.limitName, c.limit) << c.han << " han";
    }
}

TEST_F(ScoreTest, Payments) {
    auto fresh = [this] { cx.Settlement = WinSettlement{}; };
    // The split of a win of w paid by p, with the table's counters and 包.
    auto SetPayment = [this](int32_t w, int32_t p, bool dealer, int32_t points) {
        SetScoringOfTable(cx.Question, w, p, p == w);
        ::SetPayment(cx, w, p, dealer, points);
    };
    // Dealer (seat 1) tsumo.
    fresh();
    SetPayment(1, 1, true, 1500);
    EXPECT_EQ(cx.Settlement.pay[0][1], 500);
    EXPECT_EQ(cx.Settlement.pay[2][1], 500);
    EXPECT_EQ(cx.Settlement.pay[3][1], 500);
    fresh();
    SetPayment(1, 1, true, 2000);
    EXPECT_EQ(cx.Settlement.pay[0][1], 700);
    // Non-dealer tsumo with two repeat counters.
    fresh();
    tableState.repeatCounter = 2;
    SetPayment(0, 0, false, 8000);
    EXPECT_EQ(cx.Settlement.pay[1][0], 4200);
    EXPECT_EQ(cx.Settlement.pay[2][0], 2200);
    EXPECT_EQ(cx.Settlement.pay[3][0], 2200);
    fresh();
    tableState.repeatCounter = 0;
    SetPayment(0, 0, false, 2600);
    EXPECT_EQ(cx.Settlement.pay[1][0], 1300);
    EXPECT_EQ(cx.Settlement.pay[2][0], 700);
    // Ron with one repeat counter, riichi sticks to the winner.
    fresh();
    tableState.repeatCounter = 1;
    tableState.riichiSticks = 2;
    SetPayment(0, 3, false, 1000);
    EXPECT_EQ(cx.Settlement.pay[3][0], 1300);
    EXPECT_EQ(cx.Settlement.bonus[0], 2000);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(cx.Settlement.pay[s][0], 0);
    // Responsibility: a third seat pays half of a ron, without the counters.
    fresh();
    paoFlag[0][2] = 1;
    SetPayment(0, 3, false, 32000);
    EXPECT_EQ(cx.Settlement.pay[3][0], 16300);
    EXPECT_EQ(cx.Settlement.pay[2][0], 16000);
    // ... and everything when it discarded the tile itself.
    fresh();
    std::memset(paoFlag, 0, sizeof paoFlag);
    paoFlag[0][3] = 1;
    SetPayment(0, 3, false, 32000);
    EXPECT_EQ(cx.Settlement.pay[3][0], 32300);
    EXPECT_EQ(cx.Settlement.pay[2][0], 0);
}

TEST_F(ScoreTest, ScoredListIsSortedAndMerged) {
    Wanpai[4].tile = 1;  // dora 2m
    ASSERT_TRUE(Score("222m567p234s88s67s5s", WinKind::Tsumo));
    const YakuListRecord& l = cx.AgariScore.yaku;
    std::string shown;
    for (int i = 0; i < l.count; ++i)
        if (l.id[i] != -1) shown += std::string(YakuTable[l.id[i]].name) + std::to_string(l.han[i]) + " ";
    EXPECT_EQ(shown, "門前清模和1 断ヤオ1 ドラ3 ");
    EXPECT_EQ(l.count, 5);
    EXPECT_EQ(l.hanSum, 5);
    EXPECT_EQ(cx.Settlement.points, 8000);
    EXPECT_STREQ(cx.AgariScore.limitName, "　　　満貫");
}

TEST_F(ScoreTest, YakumanListDecidesAndCombines) {
    ASSERT_TRUE(Score("555z666z777z111z2m2m", WinKind::Tsumo));  // 大三元 + 四暗刻
    EXPECT_EQ(cx.Settlement.points, 32000);
    optionRecord.YakumanCombine = 1;
    ASSERT_TRUE(Score("555z666z777z111z2m2m", WinKind::Tsumo));
    EXPECT_EQ(cx.Settlement.points, 64000);
    EXPECT_EQ(cx.Settlement.pay[1][0], 32000);  // the dealer's half
}

TEST_F(ScoreTest, RenhouAsOnlyYakuIsMangan) {
    optionRecord.Renhou = 1;
    seatState[0].hasDiscarded = 0;
    ASSERT_TRUE(Score("123m456p789s11s24s3s", WinKind::Ron));
    EXPECT_EQ(cx.Settlement.points, 8000);
    EXPECT_EQ(cx.Settlement.pay[3][0], 8000);
}
