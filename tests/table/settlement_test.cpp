// The end of a deal (win display, draw, payment, the advance of dealer,
// round and game) and the seat draw, driven frame by frame with a player
// who confirms at once and fades that end at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/mpsz.h"
#include "table/deal_context.h"
#include "table/events.h"
#include "table/human.h"
#include "table/players.h"
#include "table/random.h"
#include "table/seat_draw.h"
#include "table/settlement.h"
#include "table/table_ops.h"

namespace {

struct Spoken {
    int seat, event, v1, v2, v3;
    bool operator==(const Spoken&) const = default;
};

std::vector<Spoken> spoken;
std::vector<TableMusic> musicPlayed;
int stickSounds = 0;
uint32_t fadeTarget = 0;
int gameEndedCalls = 0;
std::vector<DealEventKind> heard;  // the deal events, in order
bool balloonsUp = false;
int32_t pickRecord = -1;

class FakePlayer : public DealPlayer {
public:
    int seat = -1;
    void SetSeat(int s) override { seat = s; }
    void Speak(int position, int event, int a, int b, int c) override { spoken.push_back({position + 1, event, a, b, c}); }
    void StartDeal() override {}
    int SelectSutehai() override { return 0; }
    bool DecideChi(int, int* option) override { return *option = 0, false; }
    bool DecidePon(int) override { return false; }
    bool DecideMinkan(int) override { return false; }
    bool DecideKan(int* c) override { return *c = 0, false; }
    bool DecideReach(int* c) override { return *c = 0, false; }
};

FakePlayer players[kPlayerSlots];

class SettlementTest : public ::testing::Test {
protected:
    static void Hear(const DealEvent& e, void*) {
        heard.push_back(e.kind);
        if (e.kind == DealEventKind::GameEnd) ++gameEndedCalls;
    }

    void SetUp() override {
        ResetTableState();
        ResetFlowRecords();
        SetDefaultOptions(optionRecord);
        SeedGameRandom(7);
        spoken.clear();
        musicPlayed.clear();
        stickSounds = gameEndedCalls = 0;
        heard.clear();
        AddDealListener(Hear);
        fadeTarget = 0;
        balloonsUp = false;
        pickRecord = -1;
        for (int i = 0; i < kPlayerSlots; ++i) {
            players[i] = FakePlayer{};
            dealPlayers[i] = &players[i];
        }
        humanInput = HumanInput{};
        humanInput.confirm = [] { return true; };
        humanInput.seatDrawPick = [](bool) { return pickRecord; };
        tableEvents = TableEvents{};
        tableEvents.playMusic = [](TableMusic m) { musicPlayed.push_back(m); };
        tableEvents.playSound = [](TableSound s) { stickSounds += s == kSoundSticks; };
        tableEvents.balloonUp = [] { return balloonsUp; };
        tableEvents.fadeOutTo = [](uint32_t scene) { fadeTarget = scene; };
        tableEvents.changeScene = [] { sceneNumber = fadeTarget; };
        Table(0, 0, 1, 0);
        for (int s = 0; s < 4; ++s) {
            seatState[s].score = 25000;
            seatState[s].opponentIndex = s;  // seat 0's entry is never asked
        }
    }
    void TearDown() override {
        RemoveDealListener(Hear);
        humanInput = HumanInput{};
        tableEvents = TableEvents{};
        for (DealPlayer*& p : dealPlayers) p = nullptr;
        sceneNumber = SCENE_TITLE;
    }

    static void Table(int dealer, int round, int deal, int repeat) {
        tableState.dealer = tableState.firstDealer = dealer;
        tableState.roundIndex = round;
        tableState.dealNumber = deal;
        tableState.repeatCounter = repeat;
        for (int s = 0; s < 4; ++s) seatState[s].seatWind = (s - dealer + 4) % 4;
    }

    static void Hand(int seat, const std::string& mpsz) {
        std::vector<int32_t> tiles;
        std::string error;
        ASSERT_TRUE(ParseMpsz(mpsz, tiles, error)) << error;
        for (int32_t t : tiles) AddTehaiPai(seat, t);
    }

    // A scored win as the turn cycle leaves it on entering scene 19.
    static void Win(int winner, int payer, bool tsumo, int points) {
        winResult = WinResult{winner, payer, static_cast<uint8_t>(tsumo), points,
                              static_cast<uint8_t>(seatState[winner].seatWind == 0)};
        if (payer == winner) {
            for (int s = 0; s < 4; ++s)
                if (s != winner) paymentTable.pay[s][winner] = points / 3;
        } else {
            paymentTable.pay[payer][winner] = points;
        }
        flowState.state = flowState.step = flowState.counter = 0;
        sceneNumber = SCENE_WIN;
    }

    // Runs scenes 19-21 until the deal has left them; the scenes passed.
    static std::vector<uint32_t> FinishDeal() {
        std::vector<uint32_t> seen;
        for (int frame = 0; frame < 5000; ++frame) {
            if (seen.empty() || seen.back() != sceneNumber) seen.push_back(sceneNumber);
            switch (sceneNumber) {
                case SCENE_WIN: WinStep(); break;
                case SCENE_PAYMENT: PaymentStep(); break;
                case SCENE_DRAWN_DEAL: DrawnDealStep(); break;
                default: return seen;
            }
        }
        ADD_FAILURE() << "the deal never ended, stuck in scene " << sceneNumber;
        return seen;
    }

    static std::vector<int> Scores() {
        return {seatState[0].score, seatState[1].score, seatState[2].score, seatState[3].score};
    }
};

TEST_F(SettlementTest, NotenPaymentsForEveryTenpaiSet) {
    // The two-seat pairings, [tenpai a][tenpai b] -> the two (payer, receiver).
    const int pairs[4][4][4] = {
        {{}, {2, 1, 3, 0}, {1, 0, 3, 2}, {1, 0, 2, 3}},
        {{}, {}, {0, 1, 3, 2}, {0, 1, 2, 3}},
        {{}, {}, {}, {0, 3, 1, 2}},
    };
    for (int mask = 0; mask < 16; ++mask) {
        SCOPED_TRACE("tenpai mask " + std::to_string(mask));
        int tenpai[4], n = 0;
        for (int s = 0; s < 4; ++s) {
            seatState[s].isTenpai = (mask >> s) & 1;
            if (seatState[s].isTenpai) tenpai[n++] = s;
        }
        int expected[4][4] = {};
        if (n == 1 || n == 3)
            for (int a = 0; a < 4; ++a)
                for (int b = 0; b < 4; ++b)
                    if (!((mask >> a) & 1) && ((mask >> b) & 1)) expected[a][b] = 1000;
        if (n == 2) {
            const int* p = pairs[tenpai[0]][tenpai[1]];
            expected[p[0]][p[1]] = expected[p[2]][p[3]] = 1500;
        }
        paymentTable.pay[0][1] = 999;  // a stale table is replaced, not added to
        NotenPayments();
        int total = 0;
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                EXPECT_EQ(paymentTable.pay[a][b], expected[a][b]) << a << " pays " << b;
                total += paymentTable.pay[a][b];
            }
        EXPECT_EQ(total, n == 0 || n == 4 ? 0 : 3000);
    }
}

TEST_F(SettlementTest, EqualScoresShareTheBetterRank) {
    const struct {
        int score[4];
        int rank[4];
    } cases[] = {
        {{30000, 20000, 25000, 25000}, {0, 3, 1, 1}},
        {{40000, 40000, 10000, 10000}, {0, 0, 2, 2}},  // two firsts: the next is third
        {{25000, 25000, 25000, 25000}, {0, 0, 0, 0}},
        {{-3000, 52000, 26000, 25000}, {3, 0, 1, 2}},
    };
    for (const auto& c : cases)
        for (int s = 0; s < 4; ++s) {
            for (int o = 0; o < 4; ++o) seatState[o].score = c.score[o];
            EXPECT_EQ(RankOfSeat(s), c.rank[s]) << "seat " << s << " of " << c.score[0] << "/" << c.score[1];
        }
}

// Dealer seat 1 in East 2 with two repeats and two riichi sticks on the table.
TEST_F(SettlementTest, RepeatCounterAndDealerAfterEachEnding) {
    const struct {
        const char* name;
        int drawKind;  // -1: a win
        int winner;
        int repeatAfter;
        bool dealerPasses;
        bool paymentScene;
    } cases[] = {
        {"dealer win", -1, 1, 3, false, true},
        {"non-dealer win", -1, 2, 0, true, true},
        {"exhaustive draw", 0, 0, 4, false, true},
        {"nine terminals", 1, 0, 4, false, true},
        {"four winds", 2, 0, 2, false, false},
        {"four kans", 3, 0, 4, false, true},
        {"four riichi", 4, 0, 3, false, true},
        {"three rons", 5, 0, 4, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Table(1, 0, 2, 2);
        tableState.riichiSticks = 2;
        if (c.drawKind < 0) {
            Win(c.winner, 3, false, 2000);
        } else {
            drawResult.declarer = 2;
            claimState.ronSeats[0] = 0, claimState.ronSeats[1] = 2, claimState.ronSeats[2] = 3;
            claimState.ronCount = 3;
            EndInDraw(static_cast<DrawKind>(c.drawKind));
            EXPECT_EQ(sceneNumber, SCENE_DRAWN_DEAL);
            EXPECT_EQ(heard, std::vector<DealEventKind>{DealEventKind::DrawnDeal});
        }
        const std::vector<uint32_t> seen = FinishDeal();
        EXPECT_EQ(sceneNumber, SCENE_DEAL_START);
        EXPECT_EQ(heard.back(), DealEventKind::DealEnd) << "every deal's end is announced";
        EXPECT_EQ(std::count(seen.begin(), seen.end(), SCENE_PAYMENT), c.paymentScene ? 1 : 0);
        EXPECT_EQ(tableState.repeatCounter, c.repeatAfter);
        EXPECT_EQ(tableState.dealer, c.dealerPasses ? 2 : 1);
        EXPECT_EQ(tableState.dealNumber, c.dealerPasses ? 3 : 2);
        EXPECT_EQ(seatState[tableState.dealer].seatWind, 0);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(seatState[s].seatWind, (s - tableState.dealer + 4) % 4);
        if (c.drawKind >= 0) {
            EXPECT_EQ(tableState.riichiSticks, 2) << "deposits stay on the table over a draw";
            EXPECT_EQ(Scores(), (std::vector<int>{25000, 25000, 25000, 25000}));
        }
    }
}

TEST_F(SettlementTest, HandsShownAtEachKindOfDraw) {
    const struct {
        int drawKind;
        bool shown[4];
    } cases[] = {
        {1, {false, false, true, false}},  // the declarer
        {3, {false, false, false, false}},
        {4, {true, true, true, true}},
        {5, {false, true, false, true}},   // the ron seats
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("draw kind " + std::to_string(c.drawKind));
        SetUp();
        for (int s = 0; s < 4; ++s) Hand(s, "123m456p789s1122z");
        drawResult.declarer = 2;
        claimState.ronSeats[0] = 1, claimState.ronSeats[1] = 3;
        claimState.ronCount = 2;
        EndInDraw(static_cast<DrawKind>(c.drawKind));
        FinishDeal();
        for (int s = 0; s < 4; ++s)
            for (int slot = 0; slot < 13; ++slot) {
                EXPECT_EQ(tehai[s].faceUp[slot], c.shown[s]) << "seat " << s << " slot " << slot;
                EXPECT_EQ(tehai[s].laidDown[slot], 1) << "seat " << s << " slot " << slot;
            }
    }
}

TEST_F(SettlementTest, ExhaustiveDrawTestsEveryHandAndPaysByThePairing) {
    Hand(0, "1122z123m456p789s");     // dual-pair wait, unsorted: the draw sorts it
    Hand(1, "13579m13579p135s");
    Hand(2, "2345m");                 // after three melds: waits on 2m and 5m
    Hand(3, "147m258p369s1357z");
    dealContext.AgariShape = kShapeChiitoi;  // the deal's findings must survive
    EndInDraw(DrawKind::Exhaustive);
    FinishDeal();
    EXPECT_EQ(drawResult.tenpaiCount, 2);
    EXPECT_EQ(Scores(), (std::vector<int>{26500, 23500, 26500, 23500}));
    EXPECT_EQ(tehai[0].tile[0], 1);  // sorted before it is laid down
    EXPECT_EQ(tehai[2].faceUp[0], 1);
    EXPECT_EQ(tehai[3].faceUp[0], 0);
    EXPECT_EQ(dealContext.AgariShape, kShapeChiitoi);
}

TEST_F(SettlementTest, NotenDealerLosesTheDealOnlyInTheRoundsWhereTheOptionIsOn) {
    for (int optionRound = 0; optionRound < 4; ++optionRound)
        for (int round = 0; round < 4; ++round)
            for (bool dealerTenpai : {false, true}) {
                SCOPED_TRACE("option round " + std::to_string(optionRound) + ", round " + std::to_string(round) +
                             (dealerTenpai ? ", dealer tenpai" : ", dealer noten"));
                SetUp();
                optionRecord.LastRound = 3;
                optionRecord.NotenDealerLoses[optionRound] = 1;
                Table(2, round, 1, 0);
                Hand(2, dealerTenpai ? "123m456p789s1122z" : "147m258p369s1357z");
                EndInDraw(DrawKind::Exhaustive);
                FinishDeal();
                const bool passes = round == optionRound && !dealerTenpai;
                EXPECT_EQ(tableState.dealer, passes ? 3 : 2);
                EXPECT_EQ(tableState.dealNumber, passes ? 2 : 1);
                EXPECT_EQ(tableState.repeatCounter, 2);  // a draw counts twice either way
            }
}

TEST_F(SettlementTest, TheGameEndsWhenTheDealPassesOnFromTheLastRoundsFourthDeal) {
    const struct {
        int lastRound;
        int gameKind;
    } lengths[] = {{0, 1}, {1, 0}, {3, 2}};
    for (const auto& l : lengths) {
        SCOPED_TRACE("LastRound " + std::to_string(l.lastRound));
        SetUp();
        optionRecord.LastRound = l.lastRound;
        Table(3, l.lastRound, 4, 1);
        Win(1, 2, false, 8000);  // a non-dealer win: seat 2 drops to last
        FinishDeal();
        EXPECT_EQ(sceneNumber, SCENE_RANKING);
        EXPECT_EQ(gameEndedCalls, 1);
        EXPECT_TRUE(flowState.gameOver);
        EXPECT_EQ(flowState.gameKind, l.gameKind);
        EXPECT_EQ(tableState.roundIndex, 0);
        EXPECT_EQ(Scores(), (std::vector<int>{25000, 33000, 17000, 25000}));
        const int ranks[4] = {1, 0, 3, 1};
        for (int s = 0; s < 4; ++s) EXPECT_EQ(flowState.finalRank[s], ranks[s]) << "seat " << s;
    }
}

TEST_F(SettlementTest, TheGameGoesOnBeforeTheLastRoundAndWhileTheDealerKeepsWinning) {
    const struct {
        const char* name;
        int round, deal, winner;
        int roundAfter, dealAfter, repeatAfter;
    } cases[] = {
        {"East 4 passes to South 1", 0, 4, 1, 1, 1, 0},
        {"South 3 passes to South 4", 1, 3, 1, 1, 4, 0},
        {"the dealer wins South 4", 1, 4, 3, 1, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        optionRecord.LastRound = 1;
        Table(3, c.round, c.deal, 1);
        Win(c.winner, 2, false, 12000);
        FinishDeal();
        EXPECT_EQ(sceneNumber, SCENE_DEAL_START);
        EXPECT_EQ(gameEndedCalls, 0);
        EXPECT_EQ(tableState.roundIndex, c.roundAfter);
        EXPECT_EQ(tableState.dealNumber, c.dealAfter);
        EXPECT_EQ(tableState.repeatCounter, c.repeatAfter);
    }
}

TEST_F(SettlementTest, PaymentSplitsSticksGreedilyAndReleasesThemInRhythm) {
    paymentTable.pay[1][0] = 18800;  // 10000 5000 1000 1000 1000 and eight 100s
    paymentTable.pay[2][3] = 1500;
    paymentTable.pay[3][1] = 300;
    paymentTable.bonus[0] = 2000;  // riichi deposits
    tableState.riichiSticks = 0;
    flowState.dealerPasses = 0;
    flowState.repeatContinues = 1;
    sceneNumber = SCENE_PAYMENT;
    StartPaymentDisplay();
    EXPECT_FALSE(flowState.winWindowShown);

    auto kinds = [](int lane) {
        std::vector<int> k;
        for (int i = 0; i < tenbouLanes[lane].used; ++i) k.push_back(tenbouLanes[lane].stick[i].kind);
        return k;
    };
    EXPECT_EQ(kinds(0), std::vector<int>{});
    EXPECT_EQ(kinds(1), (std::vector<int>{3, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(kinds(2), (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(kinds(3), (std::vector<int>{0, 0, 0}));

    // One route of each mode: round the corner to a side seat, straight across.
    const TenbouParticle& side = tenbouLanes[1].stick[0];
    EXPECT_EQ(side.orbitX, 632);
    EXPECT_EQ(side.orbitY, 468);
    EXPECT_EQ(side.x, 0);
    EXPECT_EQ(side.y, -180);
    EXPECT_EQ(side.stepA, -8);
    EXPECT_DOUBLE_EQ(side.spinStep, -0.0349);
    EXPECT_DOUBLE_EQ(side.spin, std::numbers::pi / 2);
    const TenbouParticle& across = tenbouLanes[3].stick[0];
    EXPECT_EQ(across.x, 168);
    EXPECT_EQ(across.y, 288);
    EXPECT_EQ(across.stepA, 20);
    EXPECT_EQ(across.stepB, 0);
    EXPECT_EQ(across.spinStep, 0);
    EXPECT_DOUBLE_EQ(across.spin, 3 * std::numbers::pi / 2);
    EXPECT_FALSE(across.active) << "sticks fly only once released";

    PaymentStep();  // the amounts are confirmed
    ASSERT_EQ(flowState.state, 1);
    std::vector<int> releases[4];
    int frame = 0, lastRelease = 0;
    while (flowState.state == 1 && frame < 1000) {
        int before[4];
        for (int l = 0; l < 4; ++l) before[l] = tenbouLanes[l].released;
        PaymentStep();
        ++frame;
        for (int l = 0; l < 4; ++l)
            if (tenbouLanes[l].released != before[l]) releases[l].push_back(frame), lastRelease = frame;
    }
    for (int l = 0; l < 4; ++l) {
        EXPECT_EQ(static_cast<int>(releases[l].size()), tenbouLanes[l].used) << "lane " << l;
        for (size_t i = 1; i < releases[l].size(); ++i) EXPECT_EQ(releases[l][i] - releases[l][i - 1], 6);
    }
    EXPECT_EQ(stickSounds, 13 + 6 + 3);
    EXPECT_EQ(frame, lastRelease + 50) << "the sticks end once every lane has rested 50 frames";
    for (const TenbouLane& lane : tenbouLanes)
        for (int i = 0; i < lane.used; ++i) EXPECT_FALSE(lane.stick[i].active);

    EXPECT_EQ(Scores(), (std::vector<int>{25000, 25000, 25000, 25000})) << "paid only after the sticks";
    FinishDeal();
    EXPECT_EQ(Scores(), (std::vector<int>{25000 + 18800 + 2000, 25000 - 18800 + 300, 25000 - 1500, 25000 + 1500 - 300}));
    EXPECT_EQ(paymentTable.pay[1][0], 0);
    EXPECT_EQ(paymentTable.bonus[0], 0);
}

TEST_F(SettlementTest, PaymentWithNothingToPayStillEnds) {
    sceneNumber = SCENE_PAYMENT;
    StartPaymentDisplay();
    flowState.state = 0;
    FinishDeal();
    EXPECT_EQ(sceneNumber, SCENE_DEAL_START);
    EXPECT_EQ(stickSounds, 0);
    EXPECT_EQ(Scores(), (std::vector<int>{25000, 25000, 25000, 25000}));
}

TEST_F(SettlementTest, WinDisplayRevealsTheHandAndTheUraIndicatorsOfARiichiWinner) {
    const struct {
        bool riichi, ura, kanUra;
        std::set<int> shown;
    } cases[] = {
        {true, true, true, {5, 7, 9}},
        {true, true, false, {5}},
        {true, false, true, {7, 9}},
        {false, true, true, {}},
    };
    const int aboveStack = 300 - (tileMetrics.L + kStackH) / 2 - tileMetrics.L;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.riichi) + std::to_string(c.ura) + std::to_string(c.kanUra));
        SetUp();
        Hand(2, "123m456p789s1122z");
        seatState[2].isRiichi = c.riichi;
        optionRecord.UraDora = c.ura;
        optionRecord.KanUraDora = c.kanUra;
        Wanpai[0].taken = Wanpai[1].taken = 1;  // two kans: kan ura 7 and 9 exist
        Wanpai[4].shown = 1;
        Win(2, 0, false, 3900);
        balloonsUp = true;  // the winner's call is still up
        for (int i = 0; i < 30; ++i) WinStep();
        EXPECT_EQ(tehai[2].faceUp[0], 0) << "the hand waits for the balloons";
        balloonsUp = false;
        for (int i = 0; i < 15; ++i) WinStep();
        for (int slot = 0; slot < 15; ++slot) EXPECT_TRUE(tehai[2].faceUp[slot] && tehai[2].laidDown[slot]);
        for (int e = 5; e < 14; e += 2) {
            EXPECT_EQ(Wanpai[e].shown, c.shown.count(e)) << "entry " << e;
            if (c.shown.count(e)) {
                EXPECT_EQ(Wanpai[e].y, aboveStack);
            }
        }
        // Confirm is held all along: it is taken only after 12 frames of waiting.
        for (int i = 0; i < 12; ++i) WinStep();
        EXPECT_TRUE(musicPlayed.empty());
        WinStep();
        EXPECT_EQ(musicPlayed, std::vector<TableMusic>{kMusicWin});
        FinishDeal();
        EXPECT_EQ(seatState[2].score, 25000 + 3900);
        EXPECT_EQ(seatState[0].score, 25000 - 3900);
    }
}

TEST_F(SettlementTest, WinnerAndLosersSpeakByWhoPays) {
    const struct {
        const char* name;
        int winner, payer;
        bool tsumo;
        std::vector<Spoken> lines;
    } cases[] = {
        {"ron between computers", 1, 2, false, {{1, 13, 2, 8000, 0}, {2, 14, 1, 8000, 0}}},
        {"computer tsumo", 2, 2, true, {{2, 13, 2, 6000, 1}, {1, 14, 2, 6000, 1}, {3, 14, 2, 6000, 1}}},
        {"tsumo under responsibility", 3, 1, true, {{3, 13, 1, 32000, 0}, {1, 14, 3, 32000, 1}}},
        {"the player's ron", 0, 3, false, {{3, 14, 0, 2000, 0}}},
        {"the player deals in", 1, 0, false, {{1, 13, 0, 2000, 0}}},
        {"the player's tsumo", 0, 0, true, {{1, 14, 0, 3000, 1}, {2, 14, 0, 3000, 1}, {3, 14, 0, 3000, 1}}},
    };
    for (bool hide : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (hide ? ", extra balloons hidden" : ""));
            SetUp();
            optionRecord.HideExtraBalloons = hide;
            Win(c.winner, c.payer, c.tsumo, c.lines.front().v2);
            FinishDeal();
            EXPECT_EQ(spoken, hide ? std::vector<Spoken>{} : c.lines);
        }
}

TEST_F(SettlementTest, DealerWinSetsTheDealToRepeat) {
    Table(2, 0, 3, 0);
    Win(2, 0, false, 12000);
    while (sceneNumber == SCENE_WIN) WinStep();
    EXPECT_EQ(sceneNumber, SCENE_PAYMENT);
    EXPECT_TRUE(flowState.winWindowShown);
    EXPECT_FALSE(flowState.dealerPasses);
    EXPECT_TRUE(flowState.repeatContinues);
}

// The seat draw, with the player picking the record that holds `wind`.
class SeatDrawTest : public SettlementTest {
protected:
    void Play(int wind) {
        SeatDrawEntry();
        Run(wind);
    }
    void Run(int wind) {
        sceneNumber = SCENE_SEAT_DRAW;
        for (int r = 0; r < 4; ++r)
            if (seatDrawTile[r].tile == 31 + 2 * wind) pickRecord = r;
        for (int frame = 0; sceneNumber == SCENE_SEAT_DRAW; ++frame) {
            ASSERT_LT(frame, 2000) << "stuck in state " << flowState.state;
            SeatDrawStep();
        }
    }
    // Opponent numbers 2, 4 and 5 in ascending order, as the selection leaves them.
    void SetUp() override {
        SettlementTest::SetUp();
        flowState.selectedOpponents[1] = 2;
        flowState.selectedOpponents[2] = 4;
        flowState.selectedOpponents[3] = 5;
    }
};

TEST_F(SeatDrawTest, OpponentsSitByTheWindsTheyDrewAndEastDealsFirst) {
    const int firstDealer[4] = {0, 3, 2, 1};  // by the player's wind
    for (int wind = 0; wind < 4; ++wind)
        for (uint64_t seed : {1, 2, 3, 4, 5}) {
            SCOPED_TRACE("player drew wind " + std::to_string(wind) + ", seed " + std::to_string(seed));
            SetUp();
            SeedGameRandom(seed);
            const int before[4] = {0, 2, 4, 5};
            ASSERT_NO_FATAL_FAILURE(Play(wind));
            EXPECT_EQ(sceneNumber, SCENE_DEAL_START);
            EXPECT_EQ(tableState.firstDealer, firstDealer[wind]);
            EXPECT_EQ(tableState.dealer, firstDealer[wind]);
            for (int k = 1; k < 4; ++k) {
                // The draw seat j took a record; its opponent now sits k steps on.
                const int opponent = seatState[k].opponentIndex;
                int drewWind = -1;
                for (int j = 1; j < 4; ++j)
                    if (before[j] == opponent) drewWind = (seatDrawTile[flowState.seatDrawChosen[j]].tile - 31) / 2;
                EXPECT_EQ(drewWind, (wind + k) % 4) << "seat " << k;
                EXPECT_EQ(players[opponent].seat, k) << "told its seat";
            }
            EXPECT_EQ(seatState[0].opponentIndex, 0);
            for (int s = 0; s < 4; ++s) {
                EXPECT_EQ(seatState[s].score, 25000);
                EXPECT_EQ(seatState[s].seatWind, (s - firstDealer[wind] + 4) % 4);
            }
            std::set<int> greeted;
            for (const Spoken& line : spoken)
                if (line.event == kEventGreeting) greeted.insert(line.seat);
            EXPECT_EQ(greeted, (std::set<int>{1, 2, 3}));
        }
}

TEST_F(SeatDrawTest, SeatThreeTakesTheLastTileAndTheOthersDrawAtRandom) {
    std::set<int> seat1Took, seat2Took;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SetUp();
        SeedGameRandom(seed);
        ASSERT_NO_FATAL_FAILURE(Play(static_cast<int>(seed % 4)));
        std::set<int> records(flowState.seatDrawChosen, flowState.seatDrawChosen + 4);
        EXPECT_EQ(records, (std::set<int>{0, 1, 2, 3})) << "seed " << seed;
        for (int s = 0; s < 4; ++s) EXPECT_EQ(seatDrawTile[flowState.seatDrawChosen[s]].takenBy, s);
        seat1Took.insert(flowState.seatDrawChosen[1]);
        seat2Took.insert(flowState.seatDrawChosen[2]);
    }
    EXPECT_EQ(seat1Took.size(), 4u);
    EXPECT_EQ(seat2Took.size(), 4u);
}

TEST_F(SeatDrawTest, TilesLandFaceUpBeforeEachSeat) {
    ASSERT_NO_FATAL_FAILURE(Play(1));
    const int W = tileMetrics.W, side = 300 - (tileMetrics.L + kStackH) / 2;
    const int x[4] = {400 - W / 2, 640, 400 - W / 2, 160}, y[4] = {440, side, 160, side};
    for (int s = 0; s < 4; ++s) {
        const SeatDrawTile& t = seatDrawTile[flowState.seatDrawChosen[s]];
        EXPECT_TRUE(t.faceUp) << "seat " << s;
        EXPECT_EQ(t.x, x[s]) << "seat " << s;
        EXPECT_EQ(t.y, y[s]) << "seat " << s;
    }
}

TEST_F(SeatDrawTest, TheGameStartsWithFreshCountersAndTheButtonBar) {
    tableState.riichiSticks = 3;
    tableState.repeatCounter = 4;
    tableState.roundIndex = 1;
    tableState.dealNumber = 3;
    actionBar.enabled[kButtonPon] = actionBar.open = 1;
    kanChoices.count = 2;
    optionRecord.RedManCount = 4;
    SeatDrawEntry();
    optionRecord.RedManCount = 0;  // read at the start only
    ASSERT_NO_FATAL_FAILURE(Run(2));
    EXPECT_EQ(tableState.riichiSticks, 0);
    EXPECT_EQ(tableState.repeatCounter, 0);
    EXPECT_EQ(tableState.roundIndex, 0);
    EXPECT_EQ(tableState.dealNumber, 1);

    const int x[kButtonCount] = {66, 160, 254, 332, 410, 488, 550, 612, 674};
    for (int i = 0; i < kButtonCount; ++i) {
        EXPECT_EQ(actionBar.x[i], x[i]);
        EXPECT_EQ(actionBar.enabled[i], i >= kButtonScore) << "button " << i;
    }
    EXPECT_EQ(actionBar.height, 24);
    EXPECT_FALSE(actionBar.open);
    for (const ChoiceList* list : {&riichiChoices, &kanChoices, &chiChoices}) {
        EXPECT_EQ(list->count, 0);
        EXPECT_EQ(list->entryWidth, 100);
        EXPECT_EQ(list->entryHeight, 64);
    }

    int red = 0;
    for (const YamaEntry& e : Yama) red += e.tile == 69;
    EXPECT_EQ(red, 4);
}

// The payment's sticks fly in the flow's step, drawn or not.
TEST(StickTest, SticksMoveStraightOrRoundTheCornerAndStopOffTheTable) {
    TenbouParticle straight{1, 0, 0, 0, -20, 400.0, 468.0, 0.0, 0.0, 3};
    TenbouParticle orbit{1, 632, 468, 8, 8, -232.0, 0.0, 0.0, 0.0349, 1};
    MoveStick(straight);
    MoveStick(orbit);
    EXPECT_DOUBLE_EQ(448.0, straight.y);
    EXPECT_NEAR(0.06981317, straight.spin, 1e-9);
    // Round the corner at (632, 468): the radius holds, the angle turns 8 degrees.
    EXPECT_NEAR(232.0, std::hypot(orbit.x, orbit.y), 0.01);
    EXPECT_NEAR(-232.0 * std::cos(8 * std::numbers::pi / 180), orbit.x, 0.01);
    EXPECT_NEAR(0.0349, orbit.spin, 1e-9);
    // Straight up to the opposite plate: inactive once past y = 80.
    int frames = 1;
    while (straight.active && frames < 100) {
        MoveStick(straight);
        ++frames;
    }
    EXPECT_EQ(20, frames);  // 468 - 20 * 20 = 68: the twentieth frame leaves
    EXPECT_LE(straight.y, 80.0);
}

}  // namespace
