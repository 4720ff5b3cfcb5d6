// Record operations and the wall: hands, rivers, melds, draws and dora.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/option_record.h"
#include "rules/mpsz.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/random.h"
#include "table/table_ops.h"
#include "table/wall.h"

namespace {

std::vector<int32_t> Tiles(const std::string& mpsz) {
    std::vector<int32_t> out;
    std::string error;
    EXPECT_TRUE(ParseMpsz(mpsz, out, error)) << error;
    return out;
}

std::string HandOf(int seat) {
    std::vector<int32_t> t(tehai[seat].tile, tehai[seat].tile + tehai[seat].count);
    return MpszTiles(t);
}

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTableState();
        SetDefaultOptions(optionRecord);
        SeedGameRandom(1);
    }
    void Hand(const std::string& mpsz, int seat = 0) {
        for (int32_t t : Tiles(mpsz)) AddTehaiPai(seat, t);
    }
};

TEST_F(RecordsTest, PackClosesEveryGapAndPositionsStayWithTheSlots) {
    Hand("123456789m1234p");
    const int32_t x3 = tehai[0].x[3];
    tehai[0].tile[1] = tehai[0].tile[2] = 0;  // a pon takes two tiles
    tehai[0].tile[7] = 0;
    PackTehai();
    EXPECT_EQ(HandOf(0), "145679m1234p");
    EXPECT_EQ(tehai[0].count, 10);
    EXPECT_EQ(tehai[0].tile[10], 0);
    EXPECT_EQ(tehai[0].x[3], x3);  // slot 3 keeps its place, now holding another tile
}

TEST_F(RecordsTest, SortPutsARedFiveAmongItsFives) {
    Hand("9m5m1p0m4m5m");
    SortTehai();
    EXPECT_EQ(MpszTiles({tehai[0].tile[1], tehai[0].tile[2], tehai[0].tile[3]}), "505m");
    EXPECT_EQ(HandOf(0), "45059m1p");
}

TEST_F(RecordsTest, CountsAndRemovalsOfRedFives) {
    Hand("055m123p");
    EXPECT_EQ(CountTehaiPai(0, 5, false), 3);
    EXPECT_EQ(CountTehaiPai(0, 5, true), 1);
    EXPECT_EQ(CountTehaiPai(0, 1, true), 0);  // not a five
    int32_t reds = 0;
    RemoveTehaiPai(0, 5, 2, &reds, true);
    EXPECT_EQ(reds, 1);
    PackTehai();
    EXPECT_EQ(HandOf(0), "5m123p");
    reds = 0;
    ResetTableState();
    Hand("055m");
    RemoveTehaiPai(0, 5, 2, &reds, false);  // plain ones first
    EXPECT_EQ(reds, 0);
    PackTehai();
    EXPECT_EQ(HandOf(0), "0m");
}

TEST_F(RecordsTest, DiscardFillsTheRiverAndTheFlags) {
    Hand("123m", 0);
    seatState[2].isRiichi = 1;
    DiscardPai(0, 1, false);
    EXPECT_EQ(tableState.lastDiscard, 2);
    EXPECT_EQ(kawa[0].count, 1);
    EXPECT_EQ(kawa[0].tile[0], 2);
    EXPECT_EQ(kawa[0].x[0], 260);
    EXPECT_EQ(kawa[0].y[0], 380);
    EXPECT_TRUE(seatState[0].discardedKinds[2]);
    EXPECT_TRUE(seatState[0].discardedBeforeRiichi[2]);
    EXPECT_TRUE(seatState[2].passedAfterRiichi[2]);
    EXPECT_FALSE(seatState[1].passedAfterRiichi[2]);
    EXPECT_EQ(tehai[0].tile[1], 0);
    EXPECT_TRUE(seatState[0].hasDiscarded);
}

TEST_F(RecordsTest, ACalledSidewaysSlotIsRefilledSideways) {
    Hand("1234m", 1);
    DiscardPai(1, 0, false);
    DiscardPai(1, 1, true);  // a riichi discard, lying
    EXPECT_EQ(kawa[1].orientation[1], 2);
    EXPECT_EQ(kawa[1].width[1], tileMetrics.L);
    kawa[1].tile[1] = 0;  // called
    DiscardPai(1, 2, false);
    EXPECT_EQ(kawa[1].tile[1], 3);
    EXPECT_EQ(kawa[1].orientation[1], 2);
    EXPECT_EQ(kawa[1].count, 3);  // the called tile still counts
}

TEST_F(RecordsTest, RiverRowsWrapEveryElevenTiles) {
    Hand("123456789m12345p", 2);
    for (int i = 0; i < 12 && tehai[2].tile[i]; ++i) DiscardPai(2, i, false);
    EXPECT_EQ(kawa[2].x[0], 510);
    EXPECT_EQ(kawa[2].x[1], 510 - tileMetrics.W);
    EXPECT_EQ(kawa[2].x[11], 510);
    EXPECT_EQ(kawa[2].y[11], 200 - tileMetrics.L);
}

TEST_F(RecordsTest, RedFiveOptionsDecideTheTileSet) {
    for (int n : {0, 4}) {
        optionRecord.RedManCount = optionRecord.RedPinCount = optionRecord.RedSouCount = n;
        BuildPaiSet();
        int reds = 0, plainFives = 0;
        for (const YamaEntry& e : Yama) {
            reds += e.tile > 64;
            plainFives += e.tile == 5 || e.tile == 15 || e.tile == 25;
        }
        EXPECT_EQ(reds, 3 * n);
        EXPECT_EQ(plainFives, 12 - 3 * n);
    }
}

TEST_F(RecordsTest, ADealLeavesSixtyNineDrawsAndAKanOneFewer) {
    BuildPaiSet();
    tableState.dealer = 2;
    StartDealRecords();
    EXPECT_TRUE(Wanpai[4].shown);
    EXPECT_EQ(Wanpai[4].x, 400 - 7 * tileMetrics.W / 2 + 2 * tileMetrics.W);
    int step = 0;
    while (!DealStep(step)) ++step;
    EXPECT_EQ(tehai[2].count, 14);
    for (int s : {0, 1, 3}) EXPECT_EQ(tehai[s].count, 13);
    EXPECT_EQ(GetYamaRestCount(), 69);
    kanCount[2] = 1;
    ASSERT_TRUE(DrawRinshanPai(2));
    SkipYamaPai();
    EXPECT_EQ(GetYamaRestCount(), 68);  // one wall tile skipped for the replacement
    EXPECT_TRUE(Wanpai[0].taken);
    EXPECT_TRUE(Wanpai[6].shown);
    // All 136 tiles are still there.
    std::vector<int32_t> all;
    for (const YamaEntry& e : Yama) all.push_back(Kind(e.tile));
    std::sort(all.begin(), all.end());
    for (int k = 1; k <= 43; ++k)
        EXPECT_EQ(std::count(all.begin(), all.end(), k), IsPai(k) ? 4 : 0) << k;
}

TEST_F(RecordsTest, FourKansPendOnlyWhenMadeByMoreThanOneSeat) {
    BuildPaiSet();
    StartDealRecords();
    kanCount[1] = 4;
    ASSERT_TRUE(DrawRinshanPai(1));
    EXPECT_FALSE(tableState.fourKanPending);
    kanCount[1] = 3;
    kanCount[2] = 1;
    ASSERT_TRUE(DrawRinshanPai(2));
    EXPECT_TRUE(tableState.fourKanPending);
    kanCount[2] = 2;  // a fifth kan
    EXPECT_FALSE(DrawRinshanPai(2));
}

TEST_F(RecordsTest, AnEmptyWallDrawsNothingEvenWithReplacementTilesLeft) {
    BuildPaiSet();
    StartDealRecords();
    for (YamaEntry& e : Yama) e.taken = 1;
    RecountWall();
    EXPECT_FALSE(DrawYamaPai(0, 1));
    EXPECT_EQ(tehai[0].count, 0);
    EXPECT_FALSE(Wanpai[0].taken);
}

TEST_F(RecordsTest, TheSameSeedShufflesTheSameWall) {
    auto wall = [](uint64_t seed) {
        SeedGameRandom(seed);
        BuildPaiSet();
        ShuffleYama();
        std::vector<int32_t> t;
        for (const YamaEntry& e : Yama) t.push_back(e.tile);
        return t;
    };
    EXPECT_EQ(wall(5), wall(5));
    EXPECT_NE(wall(5), wall(6));
}

}  // namespace
