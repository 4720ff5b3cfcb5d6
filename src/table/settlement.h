// The end of a deal: the win display, the draw, the payments with the
// point-stick timers, and the advance of dealer, round and game.
#pragma once
#include <cstdint>

#include "records/flow_state.h"
#include "table/deal_events.h"

// Ends the deal as a draw of the kind (DrawResult::drawKind) on this frame:
// the repeat counter for the draws that count one, SCENE_DRAWN_DEAL.
void EndInDraw(DrawKind kind);
void AbortDeal();
// One frame of a flying point stick of the payment; it stops once it has
// left the table.
void MoveStick(TenbouParticle& p);
void NotenPayments();
// Seats with a strictly higher score: equal scores share the better rank.
int32_t RankOfSeat(int32_t seat);
void StartPaymentDisplay();

void WinStep();        // 19
void PaymentStep();    // 20
void DrawnDealStep();  // 21
