// An outside AI in one of the regulars' seats: mahjong --mjai SEAT=COMMAND.
// The regular sitting there keeps its portrait and lines; the bot (an mjai
// player, cpu/mjai_seat.h) makes its decisions. A bot that fails gives the
// seat to the base player for the rest of the game, and the regular says so
// in a balloon.
#pragma once
#include <string>
#include <vector>

// Before the game starts: seat 1-3 (right, opposite, left of the player)
// and the bot's command in words (never run through a shell).
// startTimeoutMs: the bot's first answer, its start-up included.
void RequestMjaiSeat(int seat, std::vector<std::string> argv, int timeoutMs, bool batched, int startTimeoutMs = 30000);
// Points the deal's players at the regulars, the requested seat's through
// the bot; nothing changes when no seat was requested.
void LinkMjaiSeat();
// Whether a bot makes the seat's decisions now (not fallen back).
bool MjaiSeatPlaying(int seat);
// Ends the bot's process and forgets the request (the program's end).
void EndMjaiSeat();
// The name the game's record gives the seat: the regular's, marked
// "(mjai)" while the bot plays it or "(mjai→base)" once it has fallen back;
// nullptr when no bot sits there.
const char* MjaiSeatRecordName(int seat, const char* regular);
