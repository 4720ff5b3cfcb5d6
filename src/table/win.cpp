#include "table/win.h"

#include "rules/score.h"
#include "rules/seat_question.h"
#include "table/deal_context.h"
#include "table/announce.h"

void ApplyWinSettlement(const WinSettlement& s) {
    const int32_t w = winResult.winner;
    winResult.points = s.points;
    winResult.dealerWon = s.dealerWon;
    const TsumoShares share = TsumoSharesOf(s.points, s.dealerWon);
    winResult.shareFromChild = share.fromChild;
    winResult.shareFromDealer = share.fromDealer;
    for (int p = 0; p < 4; ++p)
        if (s.pay[p][w] > 0) paymentTable.pay[p][w] = s.pay[p][w];
    paymentTable.bonus[w] = s.bonus[w];
    tableState.riichiSticks = 0;  // the winner took them
}

void ScoreDeclaredWin() {
    SetScoringOfTable(dealContext.Question, winResult.winner, winResult.payer, winResult.isTsumo != 0);
    CalcAgariScore(dealContext);
    ApplyWinSettlement(dealContext.Settlement);
    AnnounceWin();
}
