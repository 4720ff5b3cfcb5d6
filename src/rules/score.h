// Fu, han, the limit name, the points of a win and the payments between
// the seats. CalcAgariScore runs once per win, after the last CheckYaku on
// the same context; the result display reads the context's AgariScore, and
// the table applies its Settlement to the win result and the payments.
#pragma once
#include <cstdint>

#include "rules/yaku.h"

// Scores the judged win with the question's scoring part (winner, payer,
// tsumo, winds, responsibility, repeat counter, sticks): fills
// cx.AgariScore and cx.Settlement (the points, dealerWon, the payments and
// the riichi deposits taken).
int32_t CalcAgariScore(RulesContext& cx);
// The limit names as the win display shows them, padded with spaces for
// right alignment.
enum LimitName { kLimitFourfold, kLimitTriple, kLimitDouble, kLimitYakuman, kLimitCounted, kLimitSanbaiman,
                 kLimitBaiman, kLimitHaneman, kLimitMangan, kLimitNameCount };
inline constexpr const char* kLimitNames[kLimitNameCount] = {
    "フォース役満", "トリプル役満", " ダブル役満", "　　役満", "　数え役満", "　 ３倍満", "　　　倍満", "　 ハネ満", "　　　満貫"};
// The value of a ron win (the base of a tsumo split); writes limitName.
int32_t CalcTensu(RulesContext& cx, int32_t han, int32_t fu, bool dealer);
void SetPayment(RulesContext& cx, int32_t winner, int32_t payer, bool dealer, int32_t points);
// What each payer gives for a tsumo worth `points` (a ron's value), before
// the repeat counter: a non-dealer's and the dealer's share; after a
// dealer's win the two are the same.
struct TsumoShares {
    int32_t fromChild, fromDealer;
};
TsumoShares TsumoSharesOf(int32_t points, bool dealerWon);
// Fu as CalcTensu uses it: 25 stays, anything else up to a multiple of 10.
int32_t RoundFu(int32_t fu);

// The engine's one sequence for a win on the question set into the
// context: the shape test, then the yaku judge. True when the win may be
// declared.
bool JudgeWin(RulesContext& cx);
// JudgeWin, and when it passes CalcAgariScore.
bool JudgeAndScore(RulesContext& cx);
