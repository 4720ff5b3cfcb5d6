// The characters' chi, pon, open-kan and kan answers, and the shared
// evaluation helpers they rest on. Each table is one character and one
// question: a small hand, the plan, the offered tile and the answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cpu/cpu_mastar.h"
#include "cpu/evaluation.h"
#include "characters.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/hand.h"
#include "rules/mpsz.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "rules/yaku.h"
#include "table/deal_context.h"
#include "table/melds.h"

namespace {

// Parses a one-tile mpsz string and returns its first tile code. A parse failure is only an
// EXPECT, and an empty result gives 0, so a bad row fails its own checks and the test goes on.
int32_t Tile(const std::string& mpsz) {
    std::vector<int32_t> t;
    std::string error;
    EXPECT_TRUE(ParseMpsz(mpsz, t, error)) << error;
    return t.empty() ? 0 : t[0];
}

// The helpers write straight into the global table state that the characters read: tehai, kawa,
// Yama, Wanpai, seatState and fuuroView. That state outlives each row, so every table loop calls
// SetUp() again before building the next position.
class Decisions : public ::testing::Test {
protected:
    // Clears the table, restores the default options and gives every seat 25000. Seat 0 ends up as
    // dealer because each seatWind is set to its own seat index.
    void SetUp() override {
        ResetTableState();
        SetDefaultOptions(optionRecord);
        for (int s = 0; s < 4; ++s) {
            seatState[s].seatWind = s;  // seat 0 deals; seat 1 sits South
            seatState[s].score = 25000;
        }
    }
    // Zeroes the whole Tehai before copying, so tiles from a longer earlier hand cannot linger
    // past count. An ASSERT inside this void helper returns only from the helper, so the caller
    // goes on with the hand left empty.
    static void Hand(int seat, const std::string& mpsz) {
        std::vector<int32_t> tiles;
        std::string error;
        ASSERT_TRUE(ParseMpsz(mpsz, tiles, error)) << error;
        Tehai& h = tehai[seat];
        std::memset(&h, 0, sizeof h);
        for (size_t i = 0; i < tiles.size(); ++i) h.tile[i] = tiles[i];
        h.count = static_cast<int32_t>(tiles.size());
    }
    // Appends to the river without clearing it first. Rows rely on SetUp's ResetTableState for an
    // empty river, and an empty string adds nothing.
    static void River(int seat, const std::string& mpsz) {
        std::vector<int32_t> tiles;
        std::string error;
        ASSERT_TRUE(ParseMpsz(mpsz, tiles, error)) << error;
        for (int32_t t : tiles) kawa[seat].tile[kawa[seat].count++] = t;
    }
    // n tiles left in the wall.
    static void Rest(int n) {
        // Slots below n stay in the wall and the rest are marked taken, then the wall is
        // recounted. Rest(70) therefore leaves exactly 70 tiles, whatever the previous row left.
        for (int i = 0; i < 136; ++i) Yama[i].taken = i >= n;
        RecountWall();
    }
    // Writes the indicator into Wanpai slot 4 and marks it shown; the dora tests below also treat
    // slot 4 as the first indicator.
    static void DoraIndicator(const std::string& mpsz) {
        Wanpai[4].tile = Tile(mpsz);
        Wanpai[4].shown = 1;
    }
    // Rotates the winds so the given seat gets wind 0. For example, Dealer(1) gives seat 1 wind 0,
    // seat 2 wind 1, seat 3 wind 2 and seat 0 wind 3.
    static void Dealer(int seat) {
        for (int s = 0; s < 4; ++s) seatState[s].seatWind = (s - seat + 4) % 4;
    }
};

// ------------------------------------------------------------ 柏木

struct SayaCall {
    // Copied onto a fresh CPU_KASHI_SAYA for each row. The why texts show aggression moving her
    // threshold; even so, the row with aggression 1 is still refused under plan 2.
    int plan, aggression;
    const char* hand;
    const char* tile;
    int melds;     // her melds so far (the hand is shortened to match)
    int rest;      // tiles left in the wall
    bool called;   // hasCalled this deal
    bool indicator;  // the tile's kind lies face up as the dora indicator
    bool pon;
    const char* why;
};

// Every row expects the same answer from DecidePon and DecideMinkan. The why texts add up her call
// value: rows summing to 6 or 7 are called, while 4, or anything holding a -100 term, is refused.
TEST_F(Decisions, KashiwagiPonAndOpenKanFollowHerCallValue) {
    const SayaCall rows[] = {
        {1, 1, "55m123p456s789s11z", "5m", 0, 70, true, false, false, "plan 1 never calls: value at most 2"},
        {2, 0, "55m123p456s789s11z", "5m", 0, 70, false, false, true, "center 2 + man 2 + same 2 + bias 1 = 7"},
        {2, 0, "11p123m456s789s22z", "1p", 0, 70, false, false, false, "a terminal under plan 2 is -100"},
        {2, 0, "22m123p456s789s11z", "2m", 0, 70, false, false, true, "mid 1 + man 2 + same 2 + bias 1 = 6"},
        {2, 0, "77z123p456s789s11m", "7z", 0, 70, false, false, false, "dragon 1 + same 2 + bias 1 = 4"},
        {2, 1, "77z123p456s789s11m", "7z", 0, 70, false, false, false,
         "value 5 with aggression 1, but plan 2 refuses honours for pon"},
        {8, 0, "77z123p456s789s11m", "7z", 0, 70, false, false, true, "plan 8: dragon 3 + same 2 + bias 1"},
        {4, 0, "55p123m456m789m22z", "5p", 0, 70, false, false, false, "off-suit under the man flush: -100"},
        {4, 0, "22z123m456m789m11m", "2z", 0, 70, false, false, false, "own wind 2 + same 1 + bias 1 = 4"},
        {4, 0, "22z123m456m789m11m", "2z", 0, 70, true, false, true, "after a call +2"},
        {7, 0, "4m55m123p456s789s1z", "5m", 0, 70, false, false, false, "the first matching tile is 4m: adjacent -100"},
        {7, 0, "55m6m123p456s789s1z", "5m", 0, 70, false, false, true, "the first matching tile is 5m: same 4"},
        {2, 0, "8m123p456s789p11z", "8s", 0, 70, false, false, false, "mid 1 + sou 2 + bias 1 = 4"},
        {2, 0, "8m123p456s789p11z", "8s", 0, 70, false, true, true, "and + 3 with 8s the face-up indicator"},
        {2, 0, "55m1z", "5m", 3, 20, false, false, false, "three melds and 20 left: too early"},
        {2, 0, "55m1z", "5m", 3, 16, false, false, true, "three melds and 16 left: evaluated"},
        {2, -2, "55m1z", "5m", 3, 5, false, false, false, "far ahead she waits for 4 left"},
    };
    for (const SayaCall& r : rows) {
        // Resets the globals so that the hand, the wall flags and the dora indicator of the
        // previous row do not carry over.
        SetUp();
        CPU_KASHI_SAYA saya;
        saya.SetSeat(1);
        saya.plan = r.plan;
        saya.aggression = r.aggression;
        Hand(1, r.hand);
        // Only the meld count is set, with no meld tiles. The three-meld rows instead shorten the
        // hand string to four tiles.
        fuuroView[1].meldCount = r.melds;
        seatState[1].hasCalled = r.called;
        // The three-meld rows turn on this count: with 20 tiles left it is too early, with 16 the
        // call is evaluated, and at aggression -2 even 5 left is refused.
        Rest(r.rest);
        // The indicator is the offered tile itself. The row therefore tests a tile whose own kind
        // lies face up, not the dora that the indicator points at.
        if (r.indicator) DoraIndicator(r.tile);
        EXPECT_EQ(r.pon, saya.DecidePon(Tile(r.tile))) << r.why;
        EXPECT_EQ(r.pon, saya.DecideMinkan(Tile(r.tile))) << r.why;
    }
}

struct SayaChi {
    int plan;
    const char* hand;
    const char* tile;
    bool yes;
    int option;
    const char* why;
};

// FindChiOptions fills turnLists with the sequences the offered tile can complete. DecideChi
// returns the answer and writes the chosen index through the pointer.
TEST_F(Decisions, KashiwagiChiTakesTheFirstAllSimpleOptionUnderPlansOneAndTwo) {
    const SayaChi rows[] = {
        {2, "23p123m456s789s11z", "1p", false, 0, "plan 2 offered a 1 of circles: -100"},
        {2, "2356m123p456s11z", "4m", true, 0, "2-3-4 is all simples"},
        {2, "1245m123p456s11z", "3m", true, 1, "1-2-3 has a terminal: 2-3-4 is taken"},
        {2, "12m123p456s789s11z", "3m", false, 0, "the only option holds a 1"},
        {4, "1245m123m456m11z", "3m", true, 0, "flush plans take the first option"},
        {1, "2356m123p456s11z", "4m", false, 0, "plan 1 never calls"},
    };
    for (const SayaChi& r : rows) {
        SetUp();
        CPU_KASHI_SAYA saya;
        saya.SetSeat(1);
        saya.plan = r.plan;
        Hand(1, r.hand);
        Rest(70);
        // Stops the test when no chi exists, rather than checking DecideChi against an empty list.
        ASSERT_TRUE(FindChiOptions(1, Tile(r.tile))) << r.why;
        // 99 marks "not written". Every row expects it to be replaced, with 0 on a refusal.
        int option = 99;
        EXPECT_EQ(r.yes, saya.DecideChi(Tile(r.tile), &option)) << r.why;
        EXPECT_EQ(r.option, option) << r.why;
        if (r.yes) {
            // A yes must index one of the options that FindChiOptions listed.
            EXPECT_LT(option, turnLists.chiCount);
        }
    }
}

struct SayaKan {
    int plan;
    bool riichi;
    std::vector<const char*> candidates;
    int chosen;
    const char* why;
};

// The kan candidates are written straight into turnLists. Every non-empty list is expected to get
// a yes, together with the index she picked.
TEST_F(Decisions, KashiwagiAlwaysKansAndPrefersHonoursAndHerFlushSuit) {
    const SayaKan rows[] = {
        {2, false, {"5m", "1p"}, 0, "any suited candidate qualifies outside riichi and flush"},
        {5, false, {"5m", "1p"}, 1, "the circles flush takes the 1p"},
        {6, false, {"5m", "1p"}, 0, "no bamboo, no honour: candidate 0"},
        {2, true, {"5m", "7z"}, 1, "in riichi only an honour qualifies"},
        {2, true, {"0m"}, 0, "in riichi with no honour candidate 0 is taken"},
        {4, false, {"3z", "0m"}, 0, "an honour qualifies first"},
    };
    for (const SayaKan& r : rows) {
        SetUp();
        CPU_KASHI_SAYA saya;
        saya.SetSeat(1);
        saya.plan = r.plan;
        // Riichi narrows her choice to an honour, and when none is offered candidate 0 is still
        // taken.
        seatState[1].isRiichi = r.riichi;
        turnLists.kanCount = static_cast<int32_t>(r.candidates.size());
        for (size_t i = 0; i < r.candidates.size(); ++i) turnLists.kanTile[i] = Tile(r.candidates[i]);
        int chosen = 99;
        EXPECT_TRUE(saya.DecideKan(&chosen)) << r.why;
        EXPECT_EQ(r.chosen, chosen) << r.why;
    }
    // An empty list must give no and reset chosen from 99 to 0.
    turnLists.kanCount = 0;
    CPU_KASHI_SAYA saya;
    saya.SetSeat(1);
    int chosen = 99;
    EXPECT_FALSE(saya.DecideKan(&chosen)) << "nothing to choose from";
    EXPECT_EQ(0, chosen);
}

// ------------------------------------------------------------ 岡部

struct OkabePon {
    int mode;
    const char* hand;
    const char* tile;
    int dealer;       // the dealer's seat
    int score;        // his score against 25000 for the others
    const char* seen; // tiles already in another river besides the discard
    bool pon;
    int modeAfter;
    const char* why;
};

// Rows vary the dealer seat, his score against the others' 25000, and the copies already seen. A
// value-honour pon made because he deals or leads moves him to mode 5. A pon made because a second
// copy is visible leaves his mode unchanged.
TEST_F(Decisions, OkabePonsValueHonoursWhenLeadingOrDealing) {
    const OkabePon rows[] = {
        {0, "22z13m456p789s1357z", "2z", 0, 24000, "", false, 0, "seat wind, not dealer, second: no"},
        {0, "11z13m456p789s2357z", "1z", 1, 24000, "", true, 5, "his seat wind as dealer: yes, mode 5"},
        {0, "22z13m456p789s1357z", "2z", 0, 26000, "", true, 5, "leading: yes, mode 5"},
        {0, "22z13m456p789s1357z", "2z", 0, 24000, "2z", true, 0, "a second copy seen: yes, mode stays"},
        {0, "44z13m456p789s1357z", "4z", 1, 24000, "", false, 0, "North is no value honour for him"},
        {0, "55m13m456p789s1357z", "5m", 1, 24000, "", false, 0, "mode 0 calls only value honours"},
        {2, "22z13m456p789s1357z", "2z", 1, 24000, "", false, 2, "mode 2 never pons"},
        {5, "77z13m456p789s1356z", "7z", 0, 24000, "", true, 5, "mode 5: a red-dragon pair has no neighbours"},
        {5, "777z13m456p789s15z", "7z", 0, 24000, "", false, 5, "three red dragons, no neighbours: no"},
        {5, "55m13p456p789s1357z", "5m", 0, 24000, "", true, 5, "a lone pair of 5m"},
        {5, "455m3p456p789s1357z", "5m", 0, 24000, "", false, 5, "a pair of 5m next to a 4m"},
        {5, "5556m456p789s1357z", "5m", 0, 24000, "", true, 5, "three 5m and a 6m"},
    };
    for (const OkabePon& r : rows) {
        SetUp();
        CPU_OKABE okabe;
        okabe.SetSeat(1);
        okabe.mode = r.mode;
        // Dealer(0) leaves seat 1 on wind 1, so 2z is his seat wind; Dealer(1) puts him on wind 0
        // with 1z.
        Dealer(r.dealer);
        seatState[1].score = r.score;
        Hand(1, r.hand);
        Rest(70);
        // The offered tile is placed in seat 2's river as the discard, and seen adds copies to
        // seat 3's river. A row with seen "2z" therefore has two 2z visible.
        River(2, r.tile);
        River(3, r.seen);
        EXPECT_EQ(r.pon, okabe.DecidePon(Tile(r.tile))) << r.why;
        EXPECT_EQ(r.modeAfter, okabe.mode) << r.why;
    }
}

// Only the mode, the tenpai flag and a 4m or 6m beside the three 5m change between rows; no wall
// is set.
TEST_F(Decisions, OkabeOpenKanOnlyInModeFiveWhenTenpaiAndUnconnected) {
    struct Row { int mode; const char* hand; bool tenpai; bool yes; const char* why; };
    const Row rows[] = {
        {5, "555m456p789s11z777z", true, true, "tenpai, no 4m or 6m"},
        {5, "555m456p789s11z777z", false, false, "not tenpai"},
        {5, "4555m56p789s11z777z", true, false, "a 4m beside"},
        {0, "555m456p789s11z777z", true, false, "mode 0"},
    };
    for (const Row& r : rows) {
        SetUp();
        CPU_OKABE okabe;
        okabe.SetSeat(1);
        okabe.mode = r.mode;
        Hand(1, r.hand);
        // isTenpai is set directly, not worked out from the hand, so the flag alone supplies the
        // tenpai condition.
        seatState[1].isTenpai = r.tenpai;
        EXPECT_EQ(r.yes, okabe.DecideMinkan(Tile("5m"))) << r.why;
    }
}

// In mode 5 with his hand already open he takes the first chi whose two
// hand tiles he holds singly, so a pair or set is never broken for it; a
// closed hand is kept for riichi.
TEST_F(Decisions, OkabeChisOnlyInAnOpenModeFiveHandWithoutBreakingAPair) {
    struct Row { int mode; bool open; const char* hand; bool yes; int option; const char* why; };
    const Row rows[] = {
        {5, true, "3467m456p11z777z", true, 0, "3-4 held singly"},
        {5, true, "33467m56p11z777z", true, 1, "3m is a pair: 4-6 is taken"},
        {5, true, "334667m5p11z777z", false, 0, "every option breaks a pair"},
        {5, false, "3467m456p11z777z", false, 0, "a closed hand stays closed"},
        {0, true, "3467m456p11z777z", false, 0, "outside mode 5 never"},
    };
    for (const Row& r : rows) {
        SetUp();
        CPU_OKABE okabe;
        okabe.SetSeat(1);
        okabe.mode = r.mode;
        // hasCalled stands in for an open hand, while the meld list stays empty.
        seatState[1].hasCalled = r.open;
        Hand(1, r.hand);
        Rest(70);
        // Every row is offered 5m. The expected indices assume the lower sequence is listed first:
        // in row two, 3-4-5 is index 0 and 4-5-6 is index 1.
        ASSERT_TRUE(FindChiOptions(1, Tile("5m")));
        int option = 99;
        EXPECT_EQ(r.yes, okabe.DecideChi(Tile("5m"), &option)) << r.why;
        EXPECT_EQ(r.option, option) << r.why;
    }
}

// He takes index 0 of a two-entry list even though the second entry is an honour; with kanCount 0
// the answer is no.
TEST_F(Decisions, OkabeAlwaysKansTheFirstCandidate) {
    CPU_OKABE okabe;
    okabe.SetSeat(1);
    turnLists.kanCount = 2;
    turnLists.kanTile[0] = Tile("1m");
    turnLists.kanTile[1] = Tile("7z");
    int chosen = 99;
    EXPECT_TRUE(okabe.DecideKan(&chosen));
    EXPECT_EQ(0, chosen);
    turnLists.kanCount = 0;
    EXPECT_FALSE(okabe.DecideKan(&chosen));
}

// ------------------------------------------------------------ 谷口 and 森下

template <class Character>
class PairsPlayers : public Decisions {};
using PairsClasses = ::testing::Types<CPU_TOITOI_KUN, CPU_MORI_MISA>;
// Each typed test runs once for CPU_TOITOI_KUN and once for CPU_MORI_MISA with the same rows, so
// the two must answer alike.
TYPED_TEST_SUITE(PairsPlayers, PairsClasses);

// A typed test body lives in a class derived from a dependent base, so the fixture helpers must be
// reached through this->.
TYPED_TEST(PairsPlayers, PonByMode) {
    struct Row { int mode; const char* hand; const char* tile; int dealer; bool yes; int modeAfter; const char* why; };
    const Row rows[] = {
        {5, "99m123p456s789s11z", "9m", 0, true, 5, "mode 5 takes everything"},
        {1, "55m123p456s789s11z", "5m", 0, false, 1, "seven pairs never calls"},
        {3, "55m123p456s789s11z", "5m", 0, false, 3, "mode 3 never pons"},
        {0, "66z123p456s789s11m", "6z", 1, true, 5, "dealer and a dragon: mode 5"},
        {0, "66z123p456s789s11m", "6z", 0, false, 0, "not dealer: no"},
        {2, "555m23p456s789s11z", "5m", 0, false, 2, "three held: no pon"},
        {2, "55m123p456s789s11z", "5m", 0, true, 2, "pairs hand pons"},
        {2, "66z123p456s789s11m", "6z", 1, true, 5, "as dealer a value honour switches to mode 5"},
        {4, "99m123p456s789s11z", "9m", 0, false, 4, "mode 4 offered a 9: no"},
        {4, "55m123p456s789s11z", "5m", 0, true, 4, "mode 4 offered a 5: yes"},
    };
    for (const Row& r : rows) {
        this->SetUp();
        TypeParam who;
        who.SetSeat(1);
        who.mode = r.mode;
        // Dealer(1) gives seat 1 wind 0, and these rows depend on that to count as dealer.
        this->Dealer(r.dealer);
        this->Hand(1, r.hand);
        EXPECT_EQ(r.yes, who.DecidePon(Tile(r.tile))) << r.why;
        EXPECT_EQ(r.modeAfter, who.mode) << r.why;
    }
}

// The dora comes from the indicator alone: 4m points at 5m and 8m at 9m, while with 1m the 9m
// carries no dora.
TYPED_TEST(PairsPlayers, OpenKanByModeAndDora) {
    struct Row { int mode; const char* tile; const char* indicator; bool tenpai; bool yes; const char* why; };
    const Row rows[] = {
        {1, "5m", "4m", true, false, "seven pairs never"},
        {3, "5m", "4m", false, true, "a simple dora in mode 3"},
        {3, "9m", "8m", false, false, "a terminal dora in mode 3"},
        {2, "9m", "8m", false, true, "any dora in mode 2"},
        {2, "9m", "1m", false, false, "no dora, not tenpai"},
        {2, "9m", "1m", true, true, "no dora, tenpai"},
    };
    for (const Row& r : rows) {
        this->SetUp();
        TypeParam who;
        who.SetSeat(1);
        who.mode = r.mode;
        this->DoraIndicator(r.indicator);
        seatState[1].isTenpai = r.tenpai;
        EXPECT_EQ(r.yes, who.DecideMinkan(Tile(r.tile))) << r.why;
    }
}

TYPED_TEST(PairsPlayers, ConcealedKanAndChiByMode) {
    struct Kan { int mode; std::vector<const char*> candidates; bool yes; int chosen; const char* why; };
    const Kan kans[] = {
        {2, {}, false, 0, "no candidate"},
        {0, {"5m"}, false, 0, "mode 0"},
        {1, {"5m"}, false, 0, "mode 1"},
        {2, {"1m", "5m"}, true, 0, "mode 2: the first"},
        {3, {"1m", "5m"}, true, 1, "mode 3: the first simple"},
        {4, {"1m", "7z"}, false, 0, "mode 4: no simple"},
        {5, {"1m", "5m"}, true, 0, "mode 5: the first"},
    };
    // The kan rows read only turnLists and a fresh character, so SetUp is not repeated between
    // them.
    for (const Kan& r : kans) {
        TypeParam who;
        who.SetSeat(1);
        who.mode = r.mode;
        turnLists.kanCount = static_cast<int32_t>(r.candidates.size());
        for (size_t i = 0; i < r.candidates.size(); ++i) turnLists.kanTile[i] = Tile(r.candidates[i]);
        int chosen = 99;
        EXPECT_EQ(r.yes, who.DecideKan(&chosen)) << r.why;
        EXPECT_EQ(r.chosen, chosen) << r.why;
    }
    struct Chi { int mode; bool yes; int option; const char* why; };
    const Chi chis[] = {
        {5, true, 0, "mode 5 takes the first option"},
        {4, true, 1, "mode 4 skips 1-2-3"},
        {0, false, 0, "mode 0 never"},
        {2, false, 0, "mode 2 never"},
    };
    // One hand and one offer serve every chi row: 1245m with 3m lists 1-2-3 at index 0 and 2-3-4
    // at index 1.
    this->Hand(1, "1245m123p456s11z");
    this->Rest(70);
    ASSERT_TRUE(FindChiOptions(1, Tile("3m")));
    for (const Chi& r : chis) {
        TypeParam who;
        who.SetSeat(1);
        who.mode = r.mode;
        int option = 99;
        EXPECT_EQ(r.yes, who.DecideChi(Tile("3m"), &option)) << r.why;
        EXPECT_EQ(r.option, option) << r.why;
    }
}

// ------------------------------------------------------------ helpers

TEST_F(Decisions, VisibleTilesCountACalledDiscardOnceAndAConcealedKanWhole) {
    River(2, "5m");
    // Zeroing the slot stands for a discard that was called away. Seat 1's three 5m include that
    // tile, so VisibleCount[5] is 3, not 4.
    kawa[2].tile[0] = 0;  // called away: the slot is emptied
    for (int i = 0; i < 3; ++i) fuuroView[1].tile[fuuroView[1].count++] = Tile("5m");
    for (int i = 0; i < 4; ++i) fuuroView[3].tile[fuuroView[3].count++] = Tile("7z");
    // The Wanpai fields are given by position, and only the fourth value differs between the two
    // slots. The assertions show that value makes 3p visible, while 4p stays hidden until
    // AddHiddenWanpai.
    Wanpai[4] = {Tile("3p"), 0, 0, 1, 0, 0};
    Wanpai[5] = {Tile("4p"), 0, 0, 0, 0, 0};
    CountVisiblePai();
    EXPECT_EQ(3, VisibleCount[5]);
    // The four 7z in seat 3's meld view are all counted.
    EXPECT_EQ(4, VisibleCount[43]);
    EXPECT_EQ(1, VisibleCount[13]);
    EXPECT_EQ(0, VisibleCount[14]);
    AddHiddenWanpai();
    EXPECT_EQ(1, VisibleCount[14]) << "the face-down ura indicator counts as seen";
    EXPECT_EQ(1, VisibleCount[13]) << "a face-up tile is not counted twice";

    Hand(1, "0m55m7z");
    // For the hand 0m55m7z, the red 0m is counted under the 5m kind, which gives 3.
    CountSeatPai(1);
    EXPECT_EQ(3, SeatPaiCount[1][5]) << "a red five counts as its kind";
    int32_t sum[44] = {};
    // AddPaiCount adds element by element. Adding the same seat twice doubles each count: 6 fives
    // and 2 of 7z.
    AddPaiCount(sum, SeatPaiCount[1]);
    AddPaiCount(sum, SeatPaiCount[1]);
    EXPECT_EQ(6, sum[5]);
    EXPECT_EQ(2, sum[43]);
}

TEST_F(Decisions, DangerOfAKindAgainstOneThreat) {
    SeatState& target = seatState[2];
    auto safe = [&](std::initializer_list<int> kinds) {
        // Clears the 44 kind flags and then marks the listed kinds as discarded before the riichi.
        std::memset(target.discardedBeforeRiichi, 0, 44);
        for (int k : kinds) target.discardedBeforeRiichi[k] = 1;
    };
    CountVisiblePai();
    // An unseen tile starts at 20, and an honour with three copies visible drops to 5.
    EXPECT_EQ(20, GetPaiDanger(2, 43)) << "an honour nobody has seen";
    River(1, "777z");
    CountVisiblePai();
    EXPECT_EQ(5, GetPaiDanger(2, 43)) << "an honour with three seen";

    // A 2 of characters: the 5 safe gives d - 4; the 1 and 4 safe d - 5.
    safe({5});
    // For 2m, a safe 5m gives 16 and a safe 1m with 4m gives 15. All three safe still gives 15, so
    // the larger deduction is taken, not the sum. A safe 2m itself gives 0.
    EXPECT_EQ(16, GetPaiDanger(2, 2));
    safe({1, 4});
    EXPECT_EQ(15, GetPaiDanger(2, 2));
    safe({1, 4, 5});
    EXPECT_EQ(15, GetPaiDanger(2, 2));
    safe({2});
    EXPECT_EQ(0, GetPaiDanger(2, 2));
    // A 5: 4 and 7 safe d - 5; 2 and 8 safe d - 4; only the 2 safe d.
    safe({14, 17});
    // For kind 15, a safe 4p with 7p gives 15 and a safe 2p with 8p gives 16, but 2p alone keeps
    // the full 20.
    EXPECT_EQ(15, GetPaiDanger(2, 15));
    safe({12, 18});
    EXPECT_EQ(16, GetPaiDanger(2, 15));
    safe({12});
    EXPECT_EQ(20, GetPaiDanger(2, 15));
    // A 3 beside a 4 with three copies seen.
    safe({});
    River(3, "444s");
    CountVisiblePai();
    // Three 4s visible lower the 3s (kind 23) from 20 to 16.
    EXPECT_EQ(16, GetPaiDanger(2, 23));
    // A 9 reaches past its suit for k + 3 only on the low side.
    safe({6});
    // With 6m safe, kind 9 gets 16; kind 29 with nothing safe keeps 20.
    EXPECT_EQ(16, GetPaiDanger(2, 9));
    safe({});
    EXPECT_EQ(20, GetPaiDanger(2, 29));

    // Passed after the riichi: safe only while the target is in riichi.
    target.passedAfterRiichi[17] = 1;
    // passedAfterRiichi only lowers the danger while isRiichi is set.
    EXPECT_EQ(20, GetPaiDanger(2, 17));
    target.isRiichi = 1;
    EXPECT_EQ(0, GetPaiDanger(2, 17));
    // Four melds: only the visible count matters.
    fuuroView[2].meldCount = 4;
    safe({1, 4});
    EXPECT_EQ(20, GetPaiDanger(2, 2));
}

TEST_F(Decisions, DoraFromTheShownIndicatorsAndKanDoraByRule) {
    Wanpai[4].tile = Tile("4m");
    Wanpai[6].tile = Tile("4m");
    Wanpai[8].tile = Tile("7z");
    // Wanpai 0 and 1 are marked taken. With KanDora on, the indicators in slots 6 and 8 count as
    // well as slot 4. With KanDora 0 only slot 4 counts: 5m falls to 1 dora, and 5z, pointed at by
    // the 7z in slot 8, falls to 0.
    Wanpai[0].taken = 1;
    Wanpai[1].taken = 1;
    EXPECT_EQ(2, GetDoraCount(Tile("0m"))) << "two indicators point at 5m; the red copy is not extra";
    EXPECT_EQ(1, GetDoraCount(Tile("5z")));
    optionRecord.KanDora = 0;
    EXPECT_EQ(1, GetDoraCount(Tile("5m")));
    EXPECT_EQ(0, GetDoraCount(Tile("5z")));
}

// Random hands, plans and offers: whatever a character answers, a yes
// names an entry of the list it chose from and a no leaves 0.
TEST_F(Decisions, EveryYesNamesAValidEntryAndEveryNoLeavesZero) {
    // A fixed seed makes every run draw the same 3000 positions, so any failure repeats.
    std::mt19937 rng(20261213);
    std::vector<int32_t> wall;
    // Builds the 136-tile wall: four copies of each kind that IsPai accepts. The first copy of 5,
    // 15 and 25 carries the +64 red flag, the same flag that & 63 strips further down.
    for (int32_t k = 1; k <= 43; ++k)
        if (IsPai(k))
            for (int c = 0; c < 4; ++c) wall.push_back(k == 5 || k == 15 || k == 25 ? (c == 0 ? k + 64 : k) : k);
    CPU_OKABE okabe;
    CPU_KASHI_SAYA saya;
    CPU_TOITOI_KUN kenta;
    CPU_MORI_MISA misaki;
    CPU_MASTAR* cast[] = {&okabe, &saya, &kenta, &misaki};
    const int plans[] = {1, 2, 4, 5, 6, 7, 8};
    int chiYes = 0, kanYes = 0;
    for (int round = 0; round < 3000; ++round) {
        SetUp();
        std::shuffle(wall.begin(), wall.end(), rng);
        Tehai& h = tehai[1];
        for (int i = 0; i < 14; ++i) h.tile[i] = wall[i];
        if (rng() % 3 == 0) {
            // Every third hand holds a quad, its last copy the drawn tile.
            const int32_t k = Kind(wall[0]);
            // Slots 3 to 12 are refilled with other kinds from the wall. Then slots 0-2 and 13
            // become kind k, so exactly four copies of k are held.
            int n = 3;
            for (size_t i = 1; i < wall.size() && n < 13; ++i)
                if (Kind(wall[i]) != k) h.tile[n++] = wall[i];
            for (int i = 0; i < 3; ++i) h.tile[i] = k;
            h.tile[13] = k;
        }
        // Only the 13 held tiles are sorted by kind. Slot 13 stays apart as the draw until count
        // becomes 14.
        std::sort(h.tile, h.tile + 13, [](int32_t a, int32_t b) { return Kind(a) < Kind(b); });
        h.count = 13;
        // Leaves between 1 and 70 tiles in the wall.
        Rest(static_cast<int>(rng() % 70) + 1);
        seatState[1].isRiichi = rng() % 4 == 0;
        seatState[1].hasCalled = rng() % 2;
        okabe.mode = static_cast<int>(rng() % 2) * 5;
        saya.plan = plans[rng() % 7];
        saya.aggression = static_cast<int>(rng() % 4) - 2;
        kenta.mode = static_cast<int>(rng() % 6);
        misaki.mode = static_cast<int>(rng() % 6);
        for (CPU_MASTAR* who : cast) who->SetSeat(1);

        // The offered tile is wall[14], the one just past the 14 taken for the hand.
        const int32_t offered = wall[14];
        const bool chi = FindChiOptions(1, offered);
        for (CPU_MASTAR* who : cast) {
            int out = 99;
            const bool yes = who->DecideChi(offered, &out);
            chiYes += yes;
            // A yes requires that FindChiOptions found options and that the index lies inside
            // them. A no must reset out from 99 to 0.
            EXPECT_TRUE(yes ? chi && out >= 0 && out < turnLists.chiCount : out == 0) << who->name;
            // The pon and open-kan answers are not checked here; they are only run on the same
            // random position.
            who->DecidePon(offered);
            who->DecideMinkan(offered);
        }
        h.count = 14;  // the drawn tile joins the hand
        FindKanCandidates(1);
        for (CPU_MASTAR* who : cast) {
            int out = 99;
            const bool yes = who->DecideKan(&out);
            kanYes += yes;
            EXPECT_TRUE(yes ? out >= 0 && out < turnLists.kanCount : out == 0) << who->name;
        }
    }
    // The draw must have reached the yes answers it checks.
    EXPECT_GT(chiYes, 100);
    // These lower bounds keep the range checks above from passing unexercised by a character that
    // always says no.
    EXPECT_GT(kanYes, 200);
}

// Playing strong, a call the character would make is passed when the hand
// would keep no way to a yaku, or would come no nearer a win by it; the
// standard strength takes them all.
struct StrongCall {
    // Selects the character (1 for 柏木, 2 for 谷口); plan becomes her plan or his mode.
    int who;          // 1 柏木 (plan 2 unless flush), 2 谷口 (mode 2)
    int plan;
    const char* hand;
    const char* tile;
    bool chi;
    // Only the strong answer comes from the row. The standard strength is expected to say yes
    // every time.
    bool strong;      // the strong answer (the standard one is yes)
    const char* why;
    const char* indicator = nullptr;  // a dora indicator, when the row needs dora
};

TEST_F(Decisions, PlayingStrongACallKeepsAWayToAYaku) {
    const StrongCall rows[] = {
        {1, 2, "1245m123p456s9s44z", "3m", true, false, "chi: terminals, two suits and a North pair left"},
        {1, 2, "2356m2347p45688s", "4m", true, true, "chi: all simples stays open, and waits"},
        {1, 4, "1244556789m3p44z", "3m", true, true, "chi: a characters flush, and waits"},
        {1, 2, "12455m123p456s77z", "3m", true, true, "chi: a pair of red dragons to pon"},
        {2, 2, "44z19m19p19s234m57p", "4z", false, false, "pon of North: no pair left, no value, ends everywhere"},
        {2, 2, "44z11m99p55s22s3m7p9s", "4z", false, true, "pon with four pairs left: all triplets, a step nearer"},
        {2, 2, "44z11m99p55s123m78p", "4z", false, false, "pon with three pairs left: all triplets, but no nearer"},
        {2, 2, "55z19m19p19s234m57p", "5z", false, true, "pon of white: a value honour"},
        {1, 2, "3459m2347p45688s", "6m", true, false, "chi: all simples, but a set for a set"},
        {2, 2, "55p234m678m34s66s9m", "5p", false, false, "pon aiming at all triplets: far; all simples would wait"},
        {2, 4, "55p234m678m34s66s9m", "5p", false, true, "pon aiming at all simples: it waits"},
        {1, 2, "2356m2347p45s67s9s", "4m", true, false, "chi: all simples alone, a step away, too cheap to open"},
        {1, 2, "2306m2347p45s67s9s", "4m", true, true, "chi: all simples, a step away, with two dora", "3p"},
    };
    for (const StrongCall& r : rows) {
        for (int strength : {CPU_MASTAR::kStandard, CPU_MASTAR::kStrong}) {
            SetUp();
            Hand(1, r.hand);
            Rest(70);
            if (r.indicator) DoraIndicator(r.indicator);
            CPU_KASHI_SAYA saya;
            CPU_TOITOI_KUN kenta;
            // Both characters are built on each pass, but only the one chosen by who is seated and
            // asked.
            CPU_MASTAR& c = r.who == 1 ? static_cast<CPU_MASTAR&>(saya) : kenta;
            saya.plan = r.plan;
            kenta.mode = r.plan;
            c.SetSeat(1);
            c.strength = strength;
            const bool want = strength == CPU_MASTAR::kStandard || r.strong;
            if (r.chi) {
                ASSERT_TRUE(FindChiOptions(1, Tile(r.tile))) << r.why;
                int option = 99;
                EXPECT_EQ(want, c.DecideChi(Tile(r.tile), &option)) << r.why << " strength " << strength;
                // A refused chi must leave option at 0.
                if (!want) {
                    EXPECT_EQ(0, option) << r.why;
                }
            } else {
                EXPECT_EQ(want, c.DecidePon(Tile(r.tile))) << r.why << " strength " << strength;
            }
        }
    }
}

// Playing strong, a fourth meld must leave a tile its yaku can win on: with
// three melds of circles, a pon of 6p beside a 9p leaves a flush's lone
// wait, beside only other suits a wait no yaku completes.
TEST_F(Decisions, PlayingStrongAFourthMeldKeepsAWinnableWait) {
    struct Row {
        const char* hand;
        bool strong;
        const char* why;
    };
    const Row rows[] = {
        {"66p7s9p", true, "the 9p waits for the flush"},
        {"66p7s3m", false, "either lone tile waits off the flush"},
    };
    const char* melds[3] = {"111p", "123p", "567p"};
    for (const Row& r : rows) {
        for (int strength : {CPU_MASTAR::kStandard, CPU_MASTAR::kStrong}) {
            SetUp();
            Hand(1, r.hand);
            Rest(40);
            for (int m = 0; m < 3; ++m) {
                // Writes three open melds (111p, 123p, 567p) into mentsuList. Setting meldCount
                // and hasCalled then makes the hand count as open with three melds.
                Mentsu& me = mentsuList[1][m];
                me.openState = kOpen;
                me.setKind = m == 0 ? kSetTriplet : kSetRun;
                // Each digit of the meld string becomes a circles tile.
                for (int j = 0; j < 3; ++j) me.tile[j] = Tile(std::string(1, melds[m][j]) + "p");
            }
            fuuroView[1].meldCount = 3;
            seatState[1].hasCalled = 1;
            CPU_TOITOI_KUN kenta;
            kenta.mode = 5;  // a plan that takes any yaku
            kenta.SetSeat(1);
            kenta.strength = strength;
            // After a pon of 6p from 66p7s9p, one lone tile is kept as the wait. Keeping 9p waits
            // on a flush tile; with 3m in its place no kept tile does.
            EXPECT_EQ(strength == CPU_MASTAR::kStandard || r.strong, kenta.DecidePon(Tile("6p")))
                << r.why << " strength " << strength;
        }
    }
}

// Playing strong, a tenpai that already wins with four han on every wait
// of a good shape stays quiet and throws the tile the riichi would have;
// 岡部 declares whatever it is worth, and a cheaper hand is declared by all.
TEST_F(Decisions, PlayingStrongAValuableWaitStaysQuiet) {
    const struct {
        const char* indicator;
        int who;  // 0 岡部, 1 柏木, 2 谷口, 3 森下
        bool riichi;
        const char* why;
    } rows[] = {
        {"5s", 0, true, "岡部 declares all simples, pinfu and two dora"},
        {"5s", 1, false, "all simples, pinfu and two dora win without riichi"},
        {"5s", 2, false, "all simples, pinfu and two dora win without riichi"},
        {"5s", 3, false, "all simples, pinfu and two dora win without riichi"},
        {"1z", 3, true, "all simples and pinfu alone are worth the riichi"},
    };
    for (const auto& r : rows) {
        for (int strength : {CPU_MASTAR::kStandard, CPU_MASTAR::kStrong}) {
            SetUp();
            InitYakuTable(optionRecord);  // the han the judge counts
            Hand(1, "234m456m567p66s34s9m");
            Rest(60);
            DoraIndicator(r.indicator);
            // Seats the chosen character with the given strength and calls StartDeal, which the
            // other tests do not.
            Characters cs;
            CPU_MASTAR& c = cs.Seat(r.who, 1, strength);
            SetTehaiCount(dealContext, 1, 0);
            // Guards the premise: the hand must be able to declare riichi before any answer is
            // checked.
            ASSERT_EQ(kAgariRiichi, CheckAgari(dealContext)) << r.why;
            int candidate = -1;
            const bool want = strength == CPU_MASTAR::kStandard || r.riichi;
            EXPECT_EQ(want, c.DecideReach(&candidate)) << c.name << ": " << r.why << ", strength " << strength;
            // Riichi or not, the candidate written must be the 9m; & 63 strips the flag bits, such
            // as the +64 of a red five.
            EXPECT_EQ(Tile("9m"), dealContext.ReachSutehaiList[candidate] & 63) << c.name << ": " << r.why;
            if (!want) {
                // On a quiet answer the ordinary discard must be that same 9m, so the only thing
                // that changes is the declaration.
                const int slot = c.SelectSutehai();
                EXPECT_EQ(Tile("9m"), tehai[1].tile[slot] & 63) << c.name << ": " << r.why;
            }
        }
    }
}

}  // namespace
