// Tile arithmetic and the filling of the count arrays.
#include "rules/seat_question.h"
#include "rules/tiles.h"

#include "rules_fixture.h"

using TilesTest = RulesTest;

TEST_F(TilesTest, IsPaiChecksTheWholeCode) {
    for (int32_t c : {1, 9, 11, 19, 21, 29, 31, 43, 69, 79, 89}) EXPECT_TRUE(IsPai(c)) << c;
    for (int32_t c : {0, 10, 20, 30, 32, 42, 44, 65, 68, 70, 90, 127}) EXPECT_FALSE(IsPai(c)) << c;
}

TEST_F(TilesTest, ChunchanLooksAtTheKind) {
    for (int32_t c : {2, 8, 12, 18, 22, 28, 69, 79, 89}) EXPECT_TRUE(IsChunchanPai(c)) << c;
    for (int32_t c : {1, 9, 11, 19, 21, 29, 31, 39, 43}) EXPECT_FALSE(IsChunchanPai(c)) << c;
}

TEST_F(TilesTest, NextPaiCyclesSuitsWindsAndDragons) {
    const int32_t cases[][2] = {{1, 2}, {9, 1}, {19, 11}, {29, 21}, {69, 6}, {79, 16},
                                {31, 33}, {35, 37}, {37, 31}, {39, 41}, {41, 43}, {43, 39}};
    for (auto& c : cases) EXPECT_EQ(GetNextPai(c[0]), c[1]) << c[0];
    EXPECT_STREQ(errorText, "");
    for (int32_t bad : {0, 30, 32, 44}) {
        errorText[0] = '\0';
        EXPECT_EQ(GetNextPai(bad), 0);
        EXPECT_STREQ(errorText, "GetNextPaiでエラーが起きてます。");
    }
}

TEST_F(TilesTest, AkaPaiAndYakuhaiHan) {
    EXPECT_EQ(GetAkaPai(5), 69);
    EXPECT_EQ(GetAkaPai(79), 79);
    EXPECT_EQ(GetAkaPai(25), 89);
    EXPECT_EQ(GetAkaPai(4), kNone);
    tableState.roundIndex = 0;
    seatState[0].seatWind = 0;
    seatState[1].seatWind = 1;
    EXPECT_EQ(GetYakuhaiHan(0, 31), 2);  // double East
    EXPECT_EQ(GetYakuhaiHan(1, 31), 1);
    EXPECT_EQ(GetYakuhaiHan(0, 33), 0);
    EXPECT_EQ(GetYakuhaiHan(1, 33), 1);
    EXPECT_EQ(GetYakuhaiHan(2, 41), 1);
    EXPECT_EQ(GetYakuhaiHan(0, 5), 0);
}

TEST_F(TilesTest, SetTehaiCountTakesTheDrawnTileAsExtra) {
    Hand("123456789m1234p0m");  // 14 tiles, red five drawn last
    SetTehaiCount(cx, 0, 0);
    EXPECT_EQ(cx.AgariTehai[13], 69);
    EXPECT_EQ(cx.TehaiCount[5], 2);
    EXPECT_EQ(cx.TehaiCount[69], 1);
    EXPECT_EQ(0, std::memcmp(cx.TehaiCount, cx.WorkCount, sizeof(PaiCount)));

    Hand("123456789m1234p");  // 13 tiles with the draw placeholder
    SetTehaiCount(cx, 0, 63);
    int32_t sum = 0;
    for (int k = 1; k <= 43; ++k) sum += cx.TehaiCount[k];
    EXPECT_EQ(sum, 13);
    EXPECT_EQ(cx.AgariTehai[13], 63);
}

TEST_F(TilesTest, TehaiPaiTypePosPrefersTheExactCode) {
    Hand("1230m");
    EXPECT_EQ(GetTehaiPaiTypePos(0, 5, 1), 3);  // only five is red: found by kind
    EXPECT_EQ(GetTehaiPaiTypePos(0, 2, 1), 1);
    Hand("1234m");
    EXPECT_EQ(GetTehaiPaiTypePos(0, 5, 1), kNone);
    EXPECT_STREQ(errorText, "GetTehaiPaiTypePosでエラーが起きてます。");
}

TEST_F(TilesTest, KyuushuKyuuhaiCountsDistinctOrphans) {
    Hand("19m19p19s123z23456m");
    EXPECT_TRUE(CheckKyuushuKyuuhai(cx, 0));
    Hand("19m19p19s12z234567m");
    EXPECT_FALSE(CheckKyuushuKyuuhai(cx, 0));
    Hand("19m19p19s1123z2345m");  // a pair of East counts once: still nine
    EXPECT_TRUE(CheckKyuushuKyuuhai(cx, 0));
}

TEST_F(TilesTest, YamaRestCountsUntakenEntries) {
    EXPECT_EQ(GetYamaRestCount(), 136);
    for (int i = 0; i < 100; ++i) Yama[i].taken = 1;
    RecountWall();
    EXPECT_EQ(GetYamaRestCount(), 36);
}

TEST(MpszTest, ParsesAndPrints) {
    std::vector<int32_t> t;
    std::string err;
    ASSERT_TRUE(ParseMpsz("120m9p1z7z", t, err));
    EXPECT_EQ(t, (std::vector<int32_t>{1, 2, 69, 19, 31, 43}));
    EXPECT_EQ(MpszTiles(t), "120m9p17z");
    EXPECT_FALSE(ParseMpsz("8z", t, err));
    EXPECT_FALSE(ParseMpsz("12", t, err));
    EXPECT_FALSE(ParseMpsz("12x", t, err));
    EXPECT_FALSE(ParseMpsz("0z", t, err));
}
