// Fu, han, the limit name, the points of a win and the payments between
// the seats. CalcAgariScore runs once per win, after the last CheckYaku;
// the result display and the settlement read AgariScore, WinResult and
// PaymentTable.
#pragma once
#include <cstdint>

#include "rules/yaku.h"

struct FuLine {
    char name[48];  // UTF-8
    int32_t fu;
};

struct AgariScoreRecord {
    FuLine line[8];
    int32_t fuLineCount;
    int32_t baseFu, tsumoFu, ronFu, machiFu;
    int32_t mentsuFu[4];
    int32_t jantoFu;
    int32_t totalFu;             // before rounding
    YakuListRecord yaku;         // the scored list, sorted and merged (merged-away ids are -1)
    char limitName[48];          // padded with spaces for right alignment; "" when none
};

inline AgariScoreRecord AgariScore;

// Set by the app: stops the two in-deal music tracks when a win is scored.
inline void (*onWinScoredStopMusic)() = nullptr;
// Set by the app: shows (ron) or hides (tsumo) the highlight of the winning
// discard and rewinds the result scene's step counters.
inline void (*onWinScoredShowResult)(bool isRon) = nullptr;

int32_t CalcAgariScore();
int32_t CalcTensu(int32_t han, int32_t fu, bool dealer);
void SetPayment(int32_t winner, int32_t payer, bool dealer, int32_t points);
// Fu as CalcTensu uses it: 25 stays, anything else up to a multiple of 10.
int32_t RoundFu(int32_t fu);
