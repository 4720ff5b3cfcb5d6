// The deal flow's announcements: each builds its event from the table
// records as the change happens and emits it (deal_events.h). Each is
// called from the one place where its change is made.
#pragma once
#include <cstdint>

#include "records/table_state.h"
#include "table/deal_events.h"

void AnnounceGameStart();
// The hands are dealt and sorted; the dealer's 14th tile (its last slot)
// follows as its first draw.
void AnnounceDealStart();
// The seat has just drawn into its last occupied slot.
void AnnounceDraw(int32_t seat, bool replacement);
// The seat is about to discard hand slot `slot` (riichi: its declaration tile).
void AnnounceDiscard(int32_t seat, int32_t slot, bool riichi);
// A call of `called` from seat `from` (chi, pon or open kan) with
// the hand tiles that joined it (two, or three for a kan).
void AnnounceCall(int32_t seat, int32_t from, Claim kind, int32_t called, const int32_t own[3]);
// A concealed kan of the kind, `reds` of its four tiles red fives.
void AnnounceConcealedKan(int32_t seat, int32_t kind, int32_t reds);
// The tile added to the seat's pon.
void AnnounceAddedKan(int32_t seat, int32_t tile);
void AnnounceNewDora(int32_t indicator);
void AnnounceRiichiAccepted(int32_t seat);
// Right after the win is scored: winResult, paymentTable and the deal's
// context hold the judged hand and its payments.
void AnnounceWin();
void AnnounceDrawnDeal(DrawKind kind);
// The deal's payments are in paymentTable (none after an abortive draw).
void AnnounceDealEnd(bool drawn);
// finalRank is set.
void AnnounceGameEnd();
