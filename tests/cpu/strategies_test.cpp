// The four characters' discards: one table of small hands per character,
// each with the tile it must throw and why, plus the state each keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "cpu/cpu_mastar.h"
#include "cpu/efficiency.h"
#include "cpu/opponents.h"
#include "characters.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/mpsz.h"
#include "rules/tiles.h"
#include "table/deal_context.h"
#include "table/random.h"

namespace {

std::vector<int32_t> Tiles(const std::string& mpsz) {
    std::vector<int32_t> tiles;
    std::string error;
    EXPECT_TRUE(ParseMpsz(mpsz, tiles, error)) << error;
    return tiles;
}

int32_t One(const std::string& mpsz) { return Tiles(mpsz).at(0); }

// A table with the character in seat 1 (South while seat 0 deals), every
// score 25000 and a full wall.
class Strategy : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTableState();
        SetDefaultOptions(optionRecord);
        ResetRulesContext(dealContext);
        for (int s = 0; s < 4; ++s) {
            seatState[s].score = 25000;
            seatState[s].seatWind = s;
        }
        tableState.dealNumber = 1;
        SeedGameRandom(7);
    }
    static void Hand(int seat, const std::string& mpsz) {
        Tehai& h = tehai[seat];
        std::memset(&h, 0, sizeof h);
        const std::vector<int32_t> tiles = Tiles(mpsz);
        for (size_t i = 0; i < tiles.size(); ++i) h.tile[i] = tiles[i];
        h.count = static_cast<int32_t>(tiles.size());
    }
    static void River(int seat, const std::string& mpsz) {
        for (int32_t t : Tiles(mpsz)) {
            kawa[seat].tile[kawa[seat].count++] = t;
            seatState[seat].discardedKinds[Kind(t)] = 1;
            if (!seatState[seat].isRiichi) seatState[seat].discardedBeforeRiichi[Kind(t)] = 1;
        }
    }
    static void Riichi(int seat) { seatState[seat].isRiichi = 1; }
    // Leaves `rest` tiles in the live wall.
    static void WallRest(int rest) {
        for (int i = 0; i < 136; ++i) Yama[i].taken = i >= rest ? 1 : 0;
        RecountWall();
    }
    // Face-down dead-wall tiles (森下 counts them as gone).
    static void DeadWall(const std::string& mpsz) {
        int i = 5;
        for (int32_t t : Tiles(mpsz)) Wanpai[i++].tile = t;
    }
    // The kind (mpsz) of the slot the character throws; the slot must hold a tile.
    static std::string Throw(CPU_MASTAR& c) {
        const int slot = c.SelectSutehai();
        const Tehai& h = tehai[c.seat];
        if (slot < 0 || slot >= h.count || h.tile[slot] == 0) return "bad slot " + std::to_string(slot);
        return MpszTile(Kind(h.tile[slot]));
    }
};

// ---- 柏木 ----------------------------------------------------------------

struct SayaCase {
    const char* why;
    int plan;
    const char* hand;
    const char* expect;
};

TEST_F(Strategy, KashiwagiThrowsTheLowestWeightLaterOnTies) {
    const SayaCase cases[] = {
        {"plan 1: an isolated 1 is the lowest weight; runs and pairs protect the rest",
         1, "234m456p678s1p55z", "1p"},
        {"plan 1: a lone other wind (-1) goes before a lone 1 (0+1)", 1, "234m456p678s1p3z", "3z"},
        {"plans 4-6: a tile of another suit goes before any honour", 4, "1234568m3z4s", "4s"},
        {"plan 5: off-suit characters and bamboo; the later of equal ones", 5, "12345678p9m9s", "9s"},
        {"plan 7: runs give no protection, an isolated 5 before an isolated 1", 7, "5m1p11z22z33z789s", "5m"},
        {"plan 7: pairs and triplets hold, the single 3 (mid) goes", 7, "111m22p333s44z3m66z", "3m"},
        {"plan 8: value honours kept, the lone own wind (3) outweighs a terminal",
         8, "9m2z5z6z7z456p789s", "9m"},
        {"after a call: the 11 tiles, the drawn one included, all take part", 2, "234m567p888s44m7z", "7z"},
        {"a triplet's three tiles all carry its bonus; the single 9s goes", 1, "444m9s567p123s", "9s"},
    };
    CPU_KASHI_SAYA saya;
    saya.SetSeat(1);
    for (const SayaCase& c : cases) {
        Hand(1, c.hand);
        saya.plan = c.plan;
        saya.aggression = 0;
        EXPECT_EQ(c.expect, Throw(saya)) << c.why << " (" << c.hand << ")";
    }
}

// A face-up indicator's own kind is worth 3 more; the dora it points at is
// not.
TEST_F(Strategy, KashiwagiKeepsTheIndicatorKind) {
    CPU_KASHI_SAYA saya;
    saya.SetSeat(1);
    saya.plan = 1;
    Hand(1, "1m9p456s234p789m7z");  // the 7z (0) would go first
    Wanpai[4].tile = One("7z");
    Wanpai[4].shown = 1;
    EXPECT_EQ("9p", Throw(saya));  // 7z now 3; 9p and 1m tie at 1, the later goes
}

struct PlanCase {
    const char* why;
    int score;
    const char* hand;
    int plan, aggression;
};

TEST_F(Strategy, KashiwagiChoosesHerPlanFromHandAndScore) {
    const PlanCase cases[] = {
        {"at most 4 tiles outside characters: the characters flush", 25000, "1234567899m12p5z", 4, 0},
        {"a mixed hand rich in 4-6: closed plan 1", 25000, "44556m456p456s1z3z", 1, 0},
        {"far ahead narrows the flush limit (2) and the middle test (5)", 45000, "12345678m123p4s", 2, -2},
        {"behind and holding a dragon pair: value honours", 500, "147m258p369s55z13z", 8, 1},
        {"four pairs at level scores: pairs and triplets", 25000, "1133m2255p19s147z", 7, 0},
    };
    CPU_KASHI_SAYA saya;
    saya.SetSeat(1);
    for (const PlanCase& c : cases) {
        seatState[1].score = c.score;
        Hand(1, c.hand);
        saya.StartDeal();
        EXPECT_EQ(c.plan, saya.plan) << c.why << " (" << c.hand << ")";
        EXPECT_EQ(c.aggression, saya.aggression) << c.why;
    }
}

TEST_F(Strategy, KashiwagiMustWinInTheLastDealWhenNotLeading) {
    CPU_KASHI_SAYA saya;
    saya.SetSeat(1);
    tableState.roundIndex = optionRecord.LastRound;
    tableState.dealNumber = 4;
    seatState[2].score = 30000;
    Hand(1, "147m258p369s55z13z");
    saya.StartDeal();
    EXPECT_EQ(1, saya.aggression);
    EXPECT_EQ(8, saya.plan);
    // Leading: her level stays as her score gives it.
    seatState[1].score = 40000;
    saya.StartDeal();
    EXPECT_EQ(-2, saya.aggression);
}

TEST_F(Strategy, KashiwagiLateSwitchOnlyWithOpenTanyao) {
    CPU_KASHI_SAYA saya;
    saya.SetSeat(1);
    Hand(1, "234m456p678s1m9m55z");
    saya.plan = 1;
    saya.aggression = -2;
    WallRest(9);
    saya.SelectSutehai();
    EXPECT_EQ(1, saya.plan);
    WallRest(8);
    saya.SelectSutehai();
    EXPECT_EQ(2, saya.plan);  // far ahead: from 8 tiles left
    saya.plan = 1;
    optionRecord.Kuitan = 0;
    WallRest(0);
    saya.SelectSutehai();
    EXPECT_EQ(1, saya.plan);
}

struct GuardCase {
    const char* why;
    int rest;
    int leader;             // the seat with the highest score
    int riichiSeat;         // -1 none
    int meldSeat;           // a seat with three melds, -1 none
    const char* hand;
    const char* targetRiver;
    const char* expect;
    bool recorded;          // the discard joins guardList
};

// She is in seat 1 at level scores plus a lead; the riichi and meld seats'
// rivers are the target's.
TEST_F(Strategy, KashiwagiGuardsOnlyWhenLeadingLate) {
    const GuardCase cases[] = {
        {"leads, next seat in riichi, 16 left: a kind from its river first",
         16, 1, 2, -1, "234m456p678s1m9m5z7z", "1m9p", "1m", true},
        {"17 left: her normal choice, still recorded", 17, 1, 2, -1, "234m456p678s1m9m5z7z", "1m9p", "7z", true},
        {"not leading: no guard, whatever the threats", 16, 3, 2, -1, "234m456p678s1m9m5z7z", "1m9p", "7z", false},
        {"only the opposite seat in riichi: no riichi guard", 16, 1, 3, -1, "234m456p678s1m9m5z7z", "1m9p", "7z",
         false},
        {"a three-meld seat is a guard target too", 16, 1, -1, 3, "234m456p678s1m9m5z7z", "1m9p", "1m", true},
        {"suji of a river kind: the 5 with its 2 and 8 gone scores -1000", 16, 1, 2, -1, "345p678p67s5m9m1z2z",
         "2m8m", "5m", true},
        {"a 5 with only its 2 in the river keeps its score", 16, 1, 2, -1, "345p678p67s5m9m1z1z", "2m", "9m",
         true},
    };
    for (const GuardCase& c : cases) {
        SetUp();
        CPU_KASHI_SAYA saya;
        saya.SetSeat(1);
        saya.plan = 1;
        saya.aggression = 0;
        seatState[c.leader].score = 30000;
        WallRest(c.rest);
        const int target = c.riichiSeat >= 0 ? c.riichiSeat : c.meldSeat;
        River(target, c.targetRiver);
        if (c.riichiSeat >= 0) Riichi(c.riichiSeat);
        if (c.meldSeat >= 0) fuuroView[c.meldSeat].meldCount = 3;
        Hand(1, c.hand);
        const std::string thrown = Throw(saya);
        EXPECT_EQ(c.expect, thrown) << c.why;
        EXPECT_EQ(c.recorded ? One(thrown) & 63 : 0, saya.guardList[0]) << c.why;
    }
}

// Her own guarded discards count as safe in later deals: the list is never
// emptied and stops growing at 100 entries.
TEST_F(Strategy, KashiwagiGuardListGrowsAcrossDealsAndStopsAtItsEnd) {
    CPU_KASHI_SAYA saya;
    saya.SetSeat(1);
    saya.plan = 1;
    seatState[1].score = 30000;
    Riichi(2);
    WallRest(16);
    saya.guardList[0] = One("9m");
    Hand(1, "234m456p678s1m9m5z7z");
    EXPECT_EQ("9m", Throw(saya));
    EXPECT_EQ(9, saya.guardList[1]);
    for (int& k : saya.guardList) k = 31;
    Hand(1, "234m456p678s1m9m5z7z");
    EXPECT_EQ("7z", Throw(saya));  // nothing in the list's first 48 but East
    EXPECT_EQ(31, saya.guardList[99]);
}

// ---- 岡部 ----------------------------------------------------------------

struct OkabeCase {
    const char* why;
    int mode;
    const char* hand;
    const char* expect;
};

TEST_F(Strategy, OkabeThrowsTheLeastUsefulKind) {
    const OkabeCase cases[] = {
        {"a lone red dragon, the last kind (its right neighbour is past the table)", 0, "123m456p789s11m7z3p",
         "7z"},
        {"a lone non-value honour (55) before a lone simple (5)", 0, "123m456p789s3z5m11p", "3z"},
        {"a lone value honour (25) after a non-value one (55)", 0, "123m456p789s5z4z22p", "4z"},
        {"mode 1: a triplet (+100) goes before pairs", 1, "111m22p33p44s55s66z7z", "1m"},
        {"nothing isolated and no triplet: defence; with no threat +100 each, the higher of the best",
         0, "123m456p789s23s66s", "3s"},
    };
    CPU_OKABE okabe;
    okabe.SetSeat(1);
    optionRecord.ShowComHands = 1;
    for (const OkabeCase& c : cases) {
        Hand(1, c.hand);
        okabe.mode = c.mode;
        EXPECT_EQ(c.expect, Throw(okabe)) << c.why << " (" << c.hand << ")";
    }
}

// Three copies of the lone honour seen: +100 whatever its value.
TEST_F(Strategy, OkabeThrowsAnHonourWithThreeSeenAheadOfATripletInPairsMode) {
    CPU_OKABE okabe;
    okabe.SetSeat(1);
    okabe.mode = 1;
    optionRecord.ShowComHands = 1;
    River(2, "5z5z5z");
    Hand(1, "111m22p33p44s55s6z5z");
    EXPECT_EQ("5z", Throw(okabe));  // 1100, as the triplet's: the higher kind
}

// He reads the other hands: the human seat waits on 3p/6p; he keeps those
// even when they would be his least useful kind.
TEST_F(Strategy, OkabeNeverFeedsAWaitHeCanSee) {
    CPU_OKABE okabe;
    okabe.SetSeat(1);
    okabe.mode = 0;
    optionRecord.ShowComHands = 0;
    Hand(0, "123m456m789m45p11s");
    Hand(2, "147m258p369s1357z");  // not tenpai
    Hand(3, "147m258p369s1357z");
    Hand(1, "123m456s789s3p5z5z5z9m");
    EXPECT_EQ("9m", Throw(okabe));
    Hand(1, "123m456s789s5z5z5z3p6p");  // only waits and sets: defence
    const std::string thrown = Throw(okabe);
    EXPECT_NE("3p", thrown);
    EXPECT_NE("6p", thrown);
    // Shown hands are not read: the lone 3p is just another single, and the
    // higher of two equal ones.
    optionRecord.ShowComHands = 1;
    Hand(1, "123m456s789s3p5z5z5z9m");
    EXPECT_EQ("3p", Throw(okabe));
}

TEST_F(Strategy, OkabeDefendsAgainstRiichiWhenNothingStandsOut) {
    CPU_OKABE okabe;
    okabe.SetSeat(1);
    optionRecord.ShowComHands = 1;
    okabe.mode = 0;
    River(3, "4m");
    Riichi(3);
    Hand(1, "123p456p789p11s44m66m");  // all in sets and pairs
    EXPECT_EQ("4m", Throw(okabe));      // safe against the riichi: +100
}

TEST_F(Strategy, OkabeChoosesHisMode) {
    struct Case { const char* why; int seat; const char* hand; int mode; };
    const Case cases[] = {
        {"five pairs and no meld: seven pairs", 1, "1133m5577p99s11z2z", 1},
        {"dealer with a dragon triplet: value honours", 0, "555z123m456p78s99p", 5},
        {"a dragon triplet while neither dealer nor leading counts as a triplet", 1, "555z123m456p78s99p", 0},
        {"four pairs: pairs and triplets", 1, "1133m5577p19s123z", 2},
    };
    for (const Case& c : cases) {
        CPU_OKABE okabe;
        okabe.SetSeat(c.seat);
        seatState[1].score = 20000;  // seat 1 does not lead
        Hand(c.seat, c.hand);
        okabe.StartDeal();
        EXPECT_EQ(c.mode, okabe.mode) << c.why;
    }
}

// ---- 谷口 and 森下 --------------------------------------------------------

struct ShapeCase {
    const char* why;
    int mode;
    const char* hand;
    const char* expect;
};

TEST_F(Strategy, TaniguchiStrikesSetsAndThrowsTheHeaviestRemainder) {
    const ShapeCase cases[] = {
        {"all simples: the lowest non-simple first (1m before 9m before East)", 4, "9m1z1m234p567s88m345s",
         "1m"},
        {"a lone wind (3.0) outweighs a lone terminal (1.5)", 0, "123m456p789s3z9p11s", "3z"},
        {"the own wind (2.5) stays over another wind (3.0)", 0, "123m456p789s2z3z11s", "3z"},
        {"3-4-5-6-7: 3-4-5 taken, the 6 and 7 left over, the later goes", 0, "34567m11p123s99s", "7m"},
        {"seven pairs: the triplet kind goes at once", 1, "111m22p33p44s55s6z", "1m"},
        {"a complete hand with a red-dragon triplet throws a red dragon", 0, "777z123m456p789s1s1s", "7z"},
    };
    CPU_TOITOI_KUN kun;
    kun.SetSeat(1);
    for (const ShapeCase& c : cases) {
        Hand(1, c.hand);
        kun.mode = c.mode;
        EXPECT_EQ(c.expect, Throw(kun)) << c.why << " (" << c.hand << ")";
    }
}

TEST_F(Strategy, TaniguchiTurnsToPairsWithFivePairsEvenAfterACall) {
    CPU_TOITOI_KUN kun;
    kun.SetSeat(1);
    kun.mode = 2;
    fuuroView[1].meldCount = 1;
    River(2, "9s9s");
    Hand(1, "11m22m33p55p77s9s8p");  // 9s: two seen, 2.5 x 1.5 = 3.75 over 8p's 1.0
    EXPECT_EQ("9s", Throw(kun));
    EXPECT_EQ(1, kun.mode);
    River(3, "8p8p8p");
    Hand(1, "11m22m33p55p77s9s8p");  // three 8p seen: thrown at once
    EXPECT_EQ("8p", Throw(kun));
    // Five pairs and a triplet with no meld: seven pairs, the triplet goes.
    fuuroView[1].meldCount = 0;
    kun.mode = 2;
    Hand(1, "111m22p33p44s55s66z7z");
    EXPECT_EQ("1m", Throw(kun));
    EXPECT_EQ(1, kun.mode);
}

// A complete hand with no red dragon: the fallback is a random slot, always
// occupied.
TEST_F(Strategy, TaniguchiFallsBackOnAnOccupiedRandomSlot) {
    CPU_TOITOI_KUN kun;
    kun.SetSeat(1);
    for (int round = 0; round < 50; ++round) {
        Hand(1, "234m456p678s22s345m");
        kun.mode = 3;
        const int slot = kun.SelectSutehai();
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, 14);
    }
}

TEST_F(Strategy, TaniguchiIgnoresRiichi) {
    CPU_TOITOI_KUN kun;
    kun.SetSeat(1);
    kun.mode = 0;
    River(2, "7p");
    Riichi(2);
    Hand(1, "123m456p789s2z7p11s");
    EXPECT_EQ("2z", Throw(kun));
}

TEST_F(Strategy, MorishitaReadsGoneTilesAndGuards) {
    const ShapeCase cases[] = {
        {"all simples: the lowest non-simple first", 4, "9m1z1m234p567s88m345s", "1m"},
        {"3-4-5-6-7 counts as used: nothing left, no threat, her highest held kind", 0, "34567m11p123s99s",
         "9s"},
        {"seven pairs: the triplet kind goes at once", 1, "111m22p33p44s55s6z", "1m"},
        {"a red-dragon triplet among the sets: a red dragon", 0, "777z123m456p789s11s", "7z"},
    };
    CPU_MORI_MISA misa;
    misa.SetSeat(1);
    for (const ShapeCase& c : cases) {
        Hand(1, c.hand);
        misa.mode = c.mode;
        EXPECT_EQ(c.expect, Throw(misa)) << c.why << " (" << c.hand << ")";
    }
}

// A lone 5p beside a 6p, all four 7p gone (two seen, two face down in the
// dead wall) and three other 5p seen: the 5p is dead weight, thrown at once
// ahead of a lone wind.
TEST_F(Strategy, MorishitaThrowsAShapeWhoseTilesAreGone) {
    CPU_MORI_MISA misa;
    misa.SetSeat(1);
    misa.mode = 0;
    River(2, "7p7p5p");
    River(3, "5p5p");
    DeadWall("7p7p");
    Hand(1, "123m789s11s56p3z4z1m");
    EXPECT_EQ("5p", Throw(misa));
    // With the dead wall's two 7p not there, only two are gone: the wind goes.
    DeadWall("1z1z");
    Hand(1, "123m789s11s56p3z4z1m");
    EXPECT_EQ("4z", Throw(misa));
}

TEST_F(Strategy, MorishitaThrowsASafeKindAgainstRiichi) {
    CPU_MORI_MISA misa;
    misa.SetSeat(1);
    misa.mode = 0;
    River(2, "3m");
    Riichi(2);
    Hand(1, "123p456p789s3m7z11s");  // the red dragon would go without the riichi
    EXPECT_EQ("3m", Throw(misa));
}

TEST_F(Strategy, TheSharedModeFromTheDealtHand) {
    struct Case { const char* why; int seat; const char* hand; int kuitan; int mode; };
    const Case cases[] = {
        {"simples in sets (t > 9), open tanyao on: 4", 1, "234m456p678s2255m1z", 1, 4},
        {"the same with open tanyao off: 3", 1, "234m456p678s2255m1z", 0, 3},
        {"five pairs, no meld: seven pairs", 1, "1133m99p1177s2z55z", 1, 1},
        {"dealer with a dragon triplet: value honours", 0, "555z19m19p19s1234z", 1, 5},
        {"three pairs: pairs and triplets", 1, "1199m1p9p19s11z4567z", 1, 2},
        {"nothing to go on: 0", 1, "19m19p19s1234567z", 1, 0},
    };
    for (const Case& c : cases) {
        optionRecord.Kuitan = static_cast<uint8_t>(c.kuitan);
        CPU_TOITOI_KUN kun;
        CPU_MORI_MISA misa;
        kun.SetSeat(c.seat);
        misa.SetSeat(c.seat);
        Hand(c.seat, c.hand);
        kun.StartDeal();
        misa.StartDeal();
        EXPECT_EQ(c.mode, kun.mode) << c.why;
        EXPECT_EQ(c.mode, misa.mode) << c.why;
    }
}

// Every character returns an occupied slot on random hands of every size,
// with threats and visible tiles about.
TEST_F(Strategy, EveryCharacterReturnsAnOccupiedSlot) {
    CreateOpponents();
    for (int round = 0; round < 400; ++round) {
        SetUp();
        int deck[136];
        for (int i = 0; i < 136; ++i) deck[i] = (i / 4) < 27 ? (i / 4) / 9 * 10 + (i / 4) % 9 + 1 : 31 + ((i / 4) - 27) * 2;
        for (int i = 135; i > 0; --i) std::swap(deck[i], deck[GameRandomInt(i)]);
        int next = 0;
        const int sizes[5] = {14, 11, 8, 5, 2};
        for (int s = 0; s < 4; ++s) {
            Tehai& h = tehai[s];
            h.count = s == 1 ? sizes[round % 5] : 13;
            for (int i = 0; i < h.count; ++i) h.tile[i] = deck[next++];
            fuuroView[s].meldCount = s == 1 ? round % 5 : 0;
        }
        for (int i = 0; i < 12; ++i) River(i % 4, MpszTile(deck[next++]));
        if (round % 3 == 0) Riichi(2);
        if (round % 7 == 0) fuuroView[3].meldCount = 4;
        WallRest(round % 40);
        optionRecord.ShowComHands = static_cast<uint8_t>(round % 2);
        for (CPU_MASTAR* c : opponentTable) {
            c->SetSeat(1);
            c->StartDeal();
            const int slot = c->SelectSutehai();
            ASSERT_GE(slot, 0) << c->name;
            ASSERT_LT(slot, tehai[1].count) << c->name;
            ASSERT_NE(0, tehai[1].tile[slot]) << c->name;
        }
    }
    DeleteOpponents();
}

// Playing strong, a character knows only what a person at the table sees:
// with every hidden tile (the other hands, the live wall, the face-down dead
// wall) shuffled among their places, each decision stays as it was. At the
// standard strength 岡部 reads the other hands, and some table shows it.
TEST_F(Strategy, PlayingStrongNoCharacterReadsHiddenTiles) {
    auto sortHand = [](int s) { std::sort(tehai[s].tile, tehai[s].tile + tehai[s].count); };
    // The places of the hidden tiles, in a fixed order.
    auto hidden = [] {
        std::vector<int32_t*> places;
        for (int s = 0; s < 4; ++s)
            if (s != 1)
                for (int i = 0; i < tehai[s].count; ++i) places.push_back(&tehai[s].tile[i]);
        for (YamaEntry& y : Yama)
            if (!y.taken && y.tile != 0) places.push_back(&y.tile);
        for (WanpaiEntry& w : Wanpai)
            if (!w.shown && !w.taken) places.push_back(&w.tile);
        return places;
    };
    // Each character fresh (its plan from the deal start), on seat 1: the
    // discard, and the pon of its first pair.
    auto decisions = [](CPU_MASTAR& c, int strength) {
        c.SetSeat(1);
        c.strength = strength;
        SeedGameRandom(11);
        c.StartDeal();
        std::string out = std::to_string(c.SelectSutehai());
        int32_t counts[44] = {};
        for (int i = 0; i < tehai[1].count; ++i) ++counts[Kind(tehai[1].tile[i])];
        for (int k = 1; k < 44; ++k)
            if (counts[k] >= 2) {
                out += c.DecidePon(k) ? " pon" : " pass";
                break;
            }
        return out;
    };
    auto all = [&](int strength) {
        std::string out;
        CPU_OKABE okabe;
        CPU_KASHI_SAYA saya;
        CPU_TOITOI_KUN kenta;
        CPU_MORI_MISA misa;
        for (CPU_MASTAR* c : std::initializer_list<CPU_MASTAR*>{&okabe, &saya, &kenta, &misa})
            out += std::string(c->name) + " " + decisions(*c, strength) + "; ";
        return out;
    };
    int standardReads = 0;
    for (int round = 0; round < 300; ++round) {
        SetUp();
        SeedGameRandom(static_cast<uint64_t>(round) + 100);
        int deck[136];
        for (int i = 0; i < 136; ++i) deck[i] = (i / 4) < 27 ? (i / 4) / 9 * 10 + (i / 4) % 9 + 1 : 31 + ((i / 4) - 27) * 2;
        for (int i = 135; i > 0; --i) std::swap(deck[i], deck[GameRandomInt(i)]);
        int next = 0;
        for (int s = 0; s < 4; ++s) {
            Tehai& h = tehai[s];
            h.count = s == 1 ? 14 : 13;
            for (int i = 0; i < h.count; ++i) h.tile[i] = deck[next++];
            sortHand(s);
        }
        for (int i = 0; i < 4 + round % 16; ++i) River(i % 4, MpszTile(deck[next++]));
        if (round % 3 == 0) Riichi(2);
        for (int i = 0; i < 14; ++i) Wanpai[i].tile = deck[next++];
        Wanpai[4].shown = 1;
        for (int i = 0; i < 136; ++i) {
            Yama[i].tile = next < 136 ? deck[next++] : 0;
            Yama[i].taken = Yama[i].tile == 0;
        }
        const std::string strong = all(CPU_MASTAR::kStrong);
        const std::string standard = all(CPU_MASTAR::kStandard);
        std::vector<int32_t*> places = hidden();
        for (int i = static_cast<int>(places.size()) - 1; i > 0; --i) std::swap(*places[i], *places[GameRandomInt(i)]);
        for (int s : {0, 2, 3}) sortHand(s);
        EXPECT_EQ(strong, all(CPU_MASTAR::kStrong)) << "table " << round;
        standardReads += standard != all(CPU_MASTAR::kStandard) ? 1 : 0;
    }
    EXPECT_GT(standardReads, 0);
}

// Playing strong, with nobody threatening and no flush or all-simples plan
// to serve, no discard leaves the hand further from a win than another would
// (a tenpai is never broken); at the standard strength some do.
TEST_F(Strategy, PlayingStrongADiscardKeepsTheHandNearestAWin) {
    auto distanceAfter = [](int slot) {
        KindCounts counts = {};
        for (int i = 0; i < tehai[1].count; ++i)
            if (i != slot) ++counts[Kind(tehai[1].tile[i])];
        return TilesFromWin(counts, fuuroView[1].meldCount == 0);
    };
    auto excused = [](const CPU_MASTAR& c) {
        if (auto* k = dynamic_cast<const CPU_TOITOI_KUN*>(&c)) return k->mode == 3 || k->mode == 4;
        if (auto* m = dynamic_cast<const CPU_MORI_MISA*>(&c)) return m->mode == 3 || m->mode == 4;
        if (auto* s = dynamic_cast<const CPU_KASHI_SAYA*>(&c)) return s->plan == 2 || (s->plan >= 4 && s->plan <= 6);
        return false;
    };
    int strongWorse = 0, standardWorse = 0, brokenTenpai = 0;
    for (int round = 0; round < 400; ++round) {
        SetUp();
        SeedGameRandom(static_cast<uint64_t>(round) + 500);
        int deck[136];
        for (int i = 0; i < 136; ++i) deck[i] = (i / 4) < 27 ? (i / 4) / 9 * 10 + (i / 4) % 9 + 1 : 31 + ((i / 4) - 27) * 2;
        for (int i = 135; i > 0; --i) std::swap(deck[i], deck[GameRandomInt(i)]);
        // Hands near a win: a few sets from the deck's start, sorted, the last tile drawn.
        Tehai& h = tehai[1];
        h.count = 14;
        for (int i = 0; i < 14; ++i) h.tile[i] = deck[i];
        std::sort(h.tile, h.tile + 13);
        for (int i = 14; i < 26; ++i) River(i % 4 == 1 ? 0 : i % 4, MpszTile(deck[i]));
        int best = 99;
        for (int slot = 0; slot < 14; ++slot) best = std::min(best, distanceAfter(slot));
        CPU_OKABE okabe;
        CPU_KASHI_SAYA saya;
        CPU_TOITOI_KUN kenta;
        CPU_MORI_MISA misa;
        for (CPU_MASTAR* c : std::initializer_list<CPU_MASTAR*>{&okabe, &saya, &kenta, &misa}) {
            c->SetSeat(1);
            for (int strength : {CPU_MASTAR::kStandard, CPU_MASTAR::kStrong}) {
                c->strength = strength;
                SeedGameRandom(3);
                c->StartDeal();
                if (excused(*c)) continue;
                const int d = distanceAfter(c->SelectSutehai());
                if (strength == CPU_MASTAR::kStrong) {
                    EXPECT_EQ(best, d) << c->name << " table " << round;
                    strongWorse += d > best ? 1 : 0;
                } else {
                    standardWorse += d > best ? 1 : 0;
                    brokenTenpai += best == 0 && d > 0 ? 1 : 0;
                }
            }
        }
    }
    EXPECT_EQ(0, strongWorse);
    EXPECT_GT(standardWorse, 0);
    std::printf("standard: %d discards step away from a win, %d of them out of tenpai\n", standardWorse, brokenTenpai);
}

// Playing strong against a riichi, each by its nerve: one step from a win
// with a riichi and a dora to come, late in the deal, the careful 森下 and
// the steady 岡部 fold to the tile the riichi threw, the reckless 柏木 goes
// on; 谷口 goes on once he has called. Early, with most draws to come, all
// but 森下 go on.
TEST_F(Strategy, PlayingStrongEachFoldsOrPushesByItsNerve) {
    struct Row {
        int who;  // 0 岡部, 1 柏木, 2 谷口, 3 森下
        int melds;
        int wall;
        bool folds;
    };
    const Row rows[] = {{0, 0, 30, true},  {1, 0, 30, false}, {2, 0, 30, true},  {2, 1, 30, false},
                        {3, 0, 30, true},  {0, 0, 50, false}, {2, 0, 50, false}, {3, 0, 50, true}};
    for (const Row& r : rows) {
        SetUp();
        WallRest(r.wall);
        // One step from a win: three sets, 4-5 of characters, three singles.
        Hand(1, "123m456p789s45m2p6s9m");
        Wanpai[4].tile = One("8s");  // the 9s is dora
        Wanpai[4].shown = 1;
        fuuroView[1].meldCount = r.melds;
        River(2, "4m1z");
        Riichi(2);
        Characters cs;
        CPU_MASTAR& c = cs.Seat(r.who, 1, CPU_MASTAR::kStrong);
        cs.saya.plan = 1;
        const std::string thrown = Throw(c);
        if (r.folds) {
            EXPECT_EQ("4m", thrown) << c.name << " melds " << r.melds << " wall " << r.wall;
        } else {
            EXPECT_NE("4m", thrown) << c.name << " melds " << r.melds << " wall " << r.wall;
        }
    }
}


// Playing strong, a fold reads the river as a person does: the tile the
// riichi seat threw after its riichi can never be its ron, so every
// character folding one step from a win throws it (the table's own danger
// count knows only the discards before the riichi).
TEST_F(Strategy, PlayingStrongAFoldThrowsWhatTheRiichiThrewAfterIt) {
    for (int who : {0, 2, 3}) {  // the reckless 柏木 pushes from here
        SetUp();
        WallRest(30);
        // 1m, suji of the 4m thrown before the riichi and two more seen, is
        // the safest by the table's count; 6s was thrown after the riichi.
        Hand(1, "123m456p789s56m2p6s9m");
        River(2, "4m1z");
        River(3, "1m1m");
        Riichi(2);
        River(2, "6s");
        Characters cs;
        CPU_MASTAR& c = cs.Seat(who, 1, CPU_MASTAR::kStrong);
        EXPECT_EQ("6s", Throw(c)) << c.name;
    }
}

// Playing strong, a fold weighs a suited tile by its two-sided waits: a 5m
// with both suji thrown is far safer than a 1p with its only side open,
// though both are "end or suji" to a cruder count.
TEST_F(Strategy, PlayingStrongAFoldPrefersAMiddleTileWithBothSidesClosed) {
    for (int who : {0, 2, 3}) {
        SetUp();
        WallRest(30);
        Hand(1, "5m1p34s67s34m67m45p88s");
        River(2, "2m8m");
        Riichi(2);
        Characters cs;
        CPU_MASTAR& c = cs.Seat(who, 1, CPU_MASTAR::kStrong);
        EXPECT_EQ("5m", Throw(c)) << c.name;
    }
}
}  // namespace

namespace {

// Playing strong, an open hand counts its way to a win through a yaku: with
// a chi of simples, a pair of 1m makes a tenpai that no wait can win, so the
// pair goes instead and the hand stays one step from all simples. Nor is a
// tenpai left with any wait that would complete the hand without a yaku
// (a winning draw it would have to throw, and furiten after): the shanpon of 中 and 8s would have to throw a drawn 8s, so the 8s pair
// breaks, also when folding with the 1m as safe as the 8s.
TEST_F(Strategy, PlayingStrongAnOpenHandKeepsToItsYaku) {
    struct Row {
        const char* hand;   // eleven tiles beside the chi of 234p, the last one drawn
        const char* river;  // a riichi's discards (West), or none
        const char* throws;
        const char* why;
    };
    const Row rows[] = {
        {"567m345s11m78p5s", nullptr, "1m", "the terminal pair leaves for all simples"},
        {"567m345s66s67p9s", nullptr, "9s", "the terminal goes and the simples wait"},
        {"567m345s66s78p9s", nullptr, "7p", "a wait on 6p-9p is half off the yaku: a drawn 9p would go"},
        {"567m345s77z88s1m", nullptr, "8s", "the bare pair of a shanpon breaks"},
        {"567m345s77z88s1m", "1m8s9p", "8s", "folding, the bare pair still breaks"},
    };
    for (const Row& r : rows) {
        CPU_OKABE okabe;
        CPU_KASHI_SAYA saya;
        CPU_TOITOI_KUN kenta;
        CPU_MORI_MISA misa;
        for (CPU_MASTAR* c : std::initializer_list<CPU_MASTAR*>{&okabe, &saya, &kenta, &misa}) {
            SetUp();
            Hand(1, r.hand);
            if (r.river) {
                River(2, r.river);
                Riichi(2);
            }
            Mentsu& chi = mentsuList[1][0];
            chi.openState = kOpen;
            chi.setKind = kSetRun;
            const std::vector<int32_t> run = Tiles("234p");
            for (int j = 0; j < 3; ++j) chi.tile[j] = run[j];
            fuuroView[1].meldCount = 1;
            seatState[1].hasCalled = 1;
            c->SetSeat(1);
            c->strength = CPU_MASTAR::kStrong;
            c->StartDeal();
            EXPECT_EQ(r.throws, Throw(*c)) << c->name << ": " << r.why;
        }
    }
}

}  // namespace
