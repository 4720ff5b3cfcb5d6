// The game's record in the tenhou.net/6 JSON format, the one the common log
// viewers and review tools read, written from the deal's events alone. Each
// event only copies small facts into fixed buffers, so a deal allocates
// nothing. The JSON is formatted when the game ends or is left: the app
// writes it into logs/ beside Option.dat, mahjong-sim into --log.
//
// Seats are written from the first dealer (seat firstDealer is player 0 of
// the record). Only deals that reached their end are written.
#pragma once
#include <cstdint>
#include <string>

// The record listens to the deal's events (deal_events.h): attach it once,
// before a game starts; a GameStart event empties it.
void AttachGameLog();
// Empties the record (a game left before it ended leaves nothing behind).
void GameLogClear();

// Deals started since the game's start (including one still running or cut
// off by the record's capacity).
int32_t GameLogDealCount();
// The first of the table's invariants found broken at a deal's end, or
// nullptr. The record names it ("fault") and the callers report it.
const char* GameLogFault();
// Deals that reached their end: the ones a record holds.
int32_t GameLogFinishedDealCount();
// The deals the game played when the record could not keep them all (it
// keeps the first ones and names the number as "cut"), else 0.
int32_t GameLogCutAt();
// The most deals a record keeps (1024; tests lower it).
void GameLogLimitDeals(int32_t deals);

// The name the human player's seat is written under.
inline constexpr const char* kRecordPlayerName = "あなた";

// The record as JSON. names: the players by seat (nullptr: seat 0 is
// kRecordPlayerName); subtitle: the title's second line (a date, a seed).
std::string GameLogJson(const char* const names[4], const char* subtitle = "");
// Makes room, once, for the longest record WriteGameLog can write, so that
// writing it allocates nothing.
void GameLogReserve();
// GameLogJson into the file at path, through a temporary file renamed over
// it, so that a failed write never leaves half a record. False on failure,
// with errno saying why.
bool WriteGameLog(const char* path, const char* const names[4], const char* subtitle = "");
