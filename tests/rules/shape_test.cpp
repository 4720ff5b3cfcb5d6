// Shape tests: completeness, the greedy orders' cx.AgariShape, the sound
// handling of hands they miss, riichi discards, waits and furiten.
#include "rules/hand.h"
#include "rules/seat_question.h"

#include "rules_fixture.h"

using ShapeTest = RulesTest;

namespace {

// The plain pair loop over CheckMentsu: what the greedy orders find.
int32_t LiteralGreedyShape(RulesContext& cx) {
    int32_t start = 0, pair = 0;
    int32_t saved = cx.AgariShape;
    for (;;) {
        CopyPaiCount(cx.WorkCount, cx.TehaiCount);
        cx.AgariShape = 0;
        int32_t res = CheckMentsu(cx, start, &pair);
        if (res == 0) {
            int32_t shape = cx.AgariShape;
            cx.AgariShape = saved;
            return shape;
        }
        if (pair >= 44) break;
        start = pair + 1;
    }
    cx.AgariShape = saved;
    return 0;
}

}  // namespace

TEST_F(ShapeTest, CompleteHandsAndTheirShapes) {
    struct Case {
        const char* hand;
        int32_t result;  // CheckAgari after a draw
        int32_t shape;
    } cases[] = {
        {"11122233355789m", 2, 1},   // both orders split it; the tie goes to runs first
        {"11223344556677m", 2, 1},   // standard before seven pairs
        {"1133557799m1133p", 2, 4},  // seven pairs
        {"19m19p19s1234567z1m", 2, 3},
        {"111234m456p789s55z", 2, 2},  // only triplets first splits 111234m
        {"123456789m123p1z2z", 0, 0},
        {"11112222333344m", 2, 1},    // pair 11, then 123 123 234 234
        {"1111335577m1133p", 0, 0},  // 1111 is never two pairs
    };
    for (const Case& c : cases) {
        Hand(c.hand);
        SetTehaiCount(cx, 0, 0);
        seatState[0].score = 0;  // no riichi offer in this table
        EXPECT_EQ(CheckAgari(cx), c.result) << c.hand;
        EXPECT_EQ(cx.AgariShape, c.shape) << c.hand;
    }
}

TEST_F(ShapeTest, HandsTheGreedyOrdersMissAreComplete) {
    // 111 123 234 234 66 and friends: no pair choice lets either greedy
    // order split them, yet they are four sets and a pair.
    for (const char* hand : {"11112223334466m", "11112233344566m", "111122233344m55p"}) {
        Hand(hand);
        SetTehaiCount(cx, 0, 0);
        EXPECT_EQ(LiteralGreedyShape(cx), 0) << hand << " (the greedy orders should miss it)";
        EXPECT_EQ(CheckAgari(cx), 2) << hand;
        EXPECT_EQ(cx.AgariShape, 1) << hand;
        ASSERT_TRUE(CheckYaku(cx)) << hand;
        EXPECT_STREQ(errorText, "") << hand;  // the split was found: no "OVER 43"
        int32_t tiles = 2;
        for (const Mentsu& m : cx.AgariMentsu) tiles += m.setKind ? 3 : 0;
        EXPECT_EQ(tiles, 14) << Sets();
    }
}

TEST_F(ShapeTest, SevenPairsListsRedFivesFirst) {
    Hand("1133m05m7799m1133p");
    SetTehaiCount(cx, 0, 0);
    ASSERT_EQ(CheckAgari(cx), 2);
    EXPECT_EQ(cx.AgariShape, 4);
    EXPECT_EQ(cx.ChiitoiList[2][0], 69);
    EXPECT_EQ(cx.ChiitoiList[2][1], 5);
    Hand("1133m00m7799m1133p");
    SetTehaiCount(cx, 0, 0);
    ASSERT_EQ(CheckAgari(cx), 2);
    EXPECT_EQ(cx.ChiitoiList[2][0], 69);
    EXPECT_EQ(cx.ChiitoiList[2][1], 69);
}

TEST_F(ShapeTest, KokushiListsThePairTwice) {
    Hand("19m19p19s1234567z1z");
    SetTehaiCount(cx, 0, 0);
    ASSERT_EQ(CheckAgari(cx), 2);
    const int32_t expected[14] = {1, 9, 11, 19, 21, 29, 31, 31, 33, 35, 37, 39, 41, 43};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(cx.KokushiList[i], expected[i]) << i;
}

TEST_F(ShapeTest, CalledHandsHaveNoSpecialShapes) {
    Meld(kPon, "777z");
    Hand("1133557799m11p");
    SetTehaiCount(cx, 0, 0);
    EXPECT_EQ(CheckChiitoitsu(cx), 0);
    EXPECT_NE(CheckAgari(cx), 2);
}

TEST_F(ShapeTest, WaitsIncludeWhatTheGreedyOrdersMiss) {
    uint8_t flags[44];
    const char* cases[][2] = {
        {"1111222333466m", "146m"},
        {"1111222333446m", "56m"},
        {"1111234m456p789p", "14m"},       // a fifth 1m counts: nothing checks copies
        {"23m456p789s11z555s", "14m"},
        {"19m19p19s1234567z", "19m19p19s1234567z"},
        {"19m19p19s123456z1m", "7z"},
        {"1133557799m113p", "3p"},         // seven pairs single wait
        {"1122m", "12m"},                  // four tiles: shanpon
        {"123456789m1234p", "14p"},
    };
    for (auto& c : cases) {
        std::vector<int32_t> t = Tiles(c[0]);
        Tehai& h = tehai[0];
        h.count = 0;
        for (int32_t x : t) h.tile[h.count++] = x;
        fuuroView[0].meldCount = (13 - h.count) / 3;
        SetTehaiCount(cx, 0, 63);
        GetMachiPai(cx, kNone, flags);
        EXPECT_EQ(Kinds(flags), c[1]) << c[0];
    }
}

TEST_F(ShapeTest, AnalysisOfHypotheticalHandsLeavesTheShapeOutputsAlone) {
    Hand("19m19p19s1234567z1m");
    SetTehaiCount(cx, 0, 0);
    ASSERT_EQ(CheckAgari(cx), 2);
    int32_t kokushi[14];
    std::memcpy(kokushi, cx.KokushiList, sizeof kokushi);
    uint8_t flags[44];
    GetMachiPai(cx, 1, flags);
    EXPECT_TRUE(CheckRonMachi(cx, 0, 1));
    MakeReachSutehai(cx);
    EXPECT_EQ(cx.AgariShape, 3);
    EXPECT_EQ(cx.ShiisanPuutaaFlag, 0);
    EXPECT_EQ(0, std::memcmp(kokushi, cx.KokushiList, sizeof kokushi));
}

TEST_F(ShapeTest, RiichiDiscards) {
    struct Case {
        const char* hand;
        std::vector<int32_t> list;
    } cases[] = {
        // 7z's only winning tile is a fifth 1m: not listed; 1m (waiting on 7z) is.
        {"1111m234p567p789s7z", {1}},
        // 9s leaves 1111234m waiting on 1m (held four) and 4m: still listed.
        {"1111234m456p789p9s", {1, 4, 29}},
        // Every 5m is red: the entry asks for the red one.
        {"123m456p789s11z99s0m", {69}},
        // Greedy-missed tenpai: 2p leaves 1111222333466m waiting on 1m, 4m, 6m.
        {"1111222333466m2p", {12}},
    };
    for (const Case& c : cases) {
        Hand(c.hand);
        SetTehaiCount(cx, 0, 0);
        MakeReachSutehai(cx);
        std::vector<int32_t> got(cx.ReachSutehaiList, cx.ReachSutehaiList + cx.ReachSutehaiCount);
        EXPECT_EQ(got, c.list) << c.hand;
    }
}

TEST_F(ShapeTest, RiichiOfferNeedsTheConditions) {
    Hand("1111222333466m2p");
    auto offer = [&](WinKind winType) {
        SetTehaiCount(cx, 0, 0, winType);
        cx.ReachSutehaiCount = 99;
        return CheckAgari(cx);
    };
    for (int i = 0; i < 131; ++i) Yama[i].taken = 1;  // 5 left
    RecountWall();
    EXPECT_EQ(offer(WinKind::Tsumo), 1);
    EXPECT_EQ(cx.ReachSutehaiCount, 1);
    EXPECT_EQ(offer(WinKind::Rinshan), 1);
    EXPECT_EQ(offer(WinKind::Ron), 0);
    Yama[131].taken = 1;  // 4 left
    RecountWall();
    EXPECT_EQ(offer(WinKind::Tsumo), 0);
    Yama[131].taken = 0;
    RecountWall();
    seatState[0].score = 999;
    EXPECT_EQ(offer(WinKind::Tsumo), 0);
    seatState[0].score = 1000;
    seatState[0].isRiichi = 1;
    EXPECT_EQ(offer(WinKind::Tsumo), 0);
    seatState[0].isRiichi = 0;
    Hand("1112223334m2p");
    Meld(kPon, "777z");
    EXPECT_EQ(offer(WinKind::Tsumo), 0);  // open hand
}

TEST_F(ShapeTest, FuritenRefusesRon) {
    Hand("23m456p789s11z555s");
    SetTehaiCount(cx, 0, 1, WinKind::Ron);
    ASSERT_EQ(CheckAgari(cx), 2);
    EXPECT_TRUE(CheckRonMachi(cx, 0, 1));
    EXPECT_EQ(seatState[0].waitKinds[1], 1);
    EXPECT_EQ(seatState[0].waitKinds[4], 1);
    EXPECT_EQ(seatState[0].waitKinds[2], 0);

    seatState[0].discardedKinds[4] = 1;  // discarded the other wait earlier
    EXPECT_FALSE(CheckRonMachi(cx, 0, 1));
    seatState[0].discardedKinds[4] = 0;
    seatState[0].passFuriten = 1;
    EXPECT_FALSE(CheckRonMachi(cx, 0, 1));
    seatState[0].passFuriten = 0;
    seatState[0].riichiFuriten = 1;
    EXPECT_FALSE(CheckRonMachi(cx, 0, 1));
    seatState[0].riichiFuriten = 0;

    // A wait the greedy orders miss still makes the seat furiten.
    Hand("1111222333466m");
    SetTehaiCount(cx, 0, 6, WinKind::Ron);
    ASSERT_EQ(CheckAgari(cx), 2);
    seatState[0].discardedKinds[1] = 1;
    EXPECT_FALSE(CheckRonMachi(cx, 0, 6));
}

TEST_F(ShapeTest, ShiisanPuutaaOnTheFirstDraw) {
    optionRecord.ShiisanPuutaa = 1;
    seatState[0].hasDiscarded = 0;
    Hand("147m258p369s1234z4z");
    SetTehaiCount(cx, 0, 0);
    EXPECT_EQ(CheckAgari(cx), 2);
    EXPECT_EQ(cx.ShiisanPuutaaFlag, 1);
    seatState[0].hasDiscarded = 1;
    SetTehaiCount(cx, 0, 0);
    EXPECT_EQ(CheckAgari(cx), 0);
    EXPECT_EQ(cx.ShiisanPuutaaFlag, 0);
    seatState[0].hasDiscarded = 0;
    Hand("146m258p369s1234z4z");  // 4 and 6 are too close
    SetTehaiCount(cx, 0, 0);
    EXPECT_NE(CheckAgari(cx), 2);
}
