// A declared win is scored on the deal's context and announced.
#include "table/win.h"

#include "rules_fixture.h"
#include "table/deal_context.h"
#include "table/deal_events.h"

namespace {

// Count and last values of the Win events heard. The loop zeroes the count on each pass, so each
// pass expects exactly one announcement.
int scoredCalls = 0;
bool lastRon = false;
int32_t lastPoints = 0;

// Every kind but Win is ignored, so other announcements made while scoring do not move the count.
void Hear(const DealEvent& e, void*) {
    if (e.kind != DealEventKind::Win) return;
    ++scoredCalls;
    lastRon = !e.tsumo;
    lastPoints = e.points;
}

class WinTest : public RulesTest {
protected:
    // The listener is attached inside the test body; removing it here keeps it from hearing later
    // tests.
    void TearDown() override { RemoveDealListener(Hear); }
};

TEST_F(WinTest, ScoringADeclaredWinAnnouncesIt) {
    AddDealListener(Hear);
    for (bool ron : {true, false}) {
        scoredCalls = 0;
        Hand(ron ? "234m567p234s88s67s" : "234m567p234s88s67s5s");
        winResult.winner = 0;
        // A ron is charged to seat 3, and a tsumo names the winner itself as payer.
        winResult.payer = ron ? 3 : 0;
        winResult.isTsumo = !ron;
        ASSERT_TRUE(JudgeWin(dealContext, 0, ron ? 25 : 0, ron ? WinKind::Ron : WinKind::Tsumo));
        ScoreDeclaredWin();
        EXPECT_EQ(scoredCalls, 1);
        EXPECT_EQ(lastRon, ron);
        EXPECT_GT(winResult.points, 0);
        EXPECT_EQ(lastPoints, winResult.points);
        EXPECT_GT(dealContext.AgariScore.fuLineCount, 0);  // the result display reads it there
    }
}

// The table applies a settlement: the winner takes the riichi sticks off.
TEST_F(WinTest, TheSettlementTakesTheSticksOffTheTable) {
    tableState.repeatCounter = 1;
    tableState.riichiSticks = 2;
    winResult.winner = 0;
    WinSettlement s{};
    s.points = 1000;
    s.pay[3][0] = 1300;
    s.bonus[0] = 2000;
    ApplyWinSettlement(s);
    EXPECT_EQ(tableState.riichiSticks, 0);
    EXPECT_EQ(paymentTable.bonus[0], 2000);
    EXPECT_EQ(paymentTable.pay[3][0], 1300);
    EXPECT_EQ(winResult.points, 1000);
}

// No listener is attached here, so scoring must not depend on anyone hearing the announcement.
TEST_F(WinTest, WithNobodyListeningTheWinIsStillScored) {
    Hand("234m567p234s88s67s5s");
    winResult.isTsumo = 1;
    ASSERT_TRUE(JudgeWin(dealContext, 0, 0, WinKind::Tsumo));
    ScoreDeclaredWin();
    EXPECT_GT(winResult.points, 0);
}

}  // namespace
