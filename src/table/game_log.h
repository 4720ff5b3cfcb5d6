// The game's record in the tenhou.net/6 JSON format, the one the common log
// viewers and review tools read. The deal flow calls the hooks below at its
// moments; they only copy small facts into fixed buffers, so a deal
// allocates nothing. The JSON is formatted when the game ends or is left:
// the app writes it into logs/ beside Option.dat, mahjong-sim into --log.
//
// Seats are written from the first dealer (seat firstDealer is player 0 of
// the record). Only deals that reached their end are written.
#pragma once
#include <cstdint>
#include <string>

// A new game: the record emptied (when the tile set is built).
void GameLogStart();
// The hands are dealt and sorted: the deal's counters, scores, dora
// indicator and each seat's 13 dealt tiles; the dealer's 14th tile (its
// last slot) is its first draw.
void GameLogDealStart();
// The seat has just drawn, from the wall or the dead wall, into its last
// occupied slot.
void GameLogTake(int32_t seat);
// The seat is about to discard hand slot `slot`; riichi: it is the
// declaration tile. The drawn tile discarded at once is written as 60.
void GameLogDiscard(int32_t seat, int32_t slot, bool riichi);
// A call of `called` from seat `from`: kind 4 chi, 2 pon, 3 open kan as the
// call arguments hold it, with the hand tiles that joined the meld (two for
// chi and pon, three for a kan), red codes kept.
void GameLogCall(int32_t seat, int32_t from, int32_t kind, int32_t called, const int32_t own[3]);
// A concealed kan of the kind, `reds` of its four tiles red fives.
void GameLogConcealedKan(int32_t seat, int32_t kind, int32_t reds);
// The tile added to the seat's pon of its kind.
void GameLogAddedKan(int32_t seat, int32_t tile);
// A kan dora indicator turned over (kept only while kan dora count).
void GameLogKanDora(int32_t indicator);
// The deal won: called right after the win is scored, while the deal's
// context still holds the judged hand and paymentTable its payments.
void GameLogWin();
// The deal drawn (DrawResult::drawKind); its payments follow, if any.
void GameLogDrawnDeal(int32_t drawKind);
// The drawn deal's payments are settled in paymentTable (noten payments).
void GameLogDrawPayments();

// Deals started since GameLogStart (including one still running or cut
// off by the record's capacity).
int32_t GameLogDealCount();
// The first of the table's invariants found broken at a deal's end, or
// nullptr. The record names it ("fault") and the callers report it.
const char* GameLogFault();
// Deals that reached their end: the ones a record holds.
int32_t GameLogFinishedDealCount();

// The record as JSON. names: the players by seat (nullptr: seat 0 is
// "あなた"); subtitle: the title's second line (a date, a seed).
std::string GameLogJson(const char* const names[4], const char* subtitle = "");
// Makes room, once, for the longest record WriteGameLog can write, so that
// writing it allocates nothing.
void GameLogReserve();
// GameLogJson into the file at path, through a temporary file renamed over
// it, so that a failed write never leaves half a record. False on failure.
bool WriteGameLog(const char* path, const char* const names[4], const char* subtitle = "");
