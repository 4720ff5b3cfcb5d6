// Fu, han, the limit name, the points of a win and the payments between
// the seats. CalcAgariScore runs once per win, after the last CheckYaku on
// the same context; the result display reads the context's AgariScore, the
// settlement reads winResult and paymentTable.
#pragma once
#include <cstdint>

#include "rules/yaku.h"

// Scores the judged win of winResult.winner (payer and isTsumo set): fills
// cx.AgariScore, winResult.points and dealerWon, the payments and the
// riichi deposits taken.
int32_t CalcAgariScore(RulesContext& cx);
// The limit names as the win display shows them, padded with spaces for
// right alignment.
enum LimitName { kLimitFourfold, kLimitTriple, kLimitDouble, kLimitYakuman, kLimitCounted, kLimitSanbaiman,
                 kLimitBaiman, kLimitHaneman, kLimitMangan, kLimitNameCount };
inline constexpr const char* kLimitNames[kLimitNameCount] = {
    "フォース役満", "トリプル役満", " ダブル役満", "　　役満", "　数え役満", "　 ３倍満", "　　　倍満", "　 ハネ満", "　　　満貫"};
// The value of a ron win (the base of a tsumo split); writes limitName.
int32_t CalcTensu(RulesContext& cx, int32_t han, int32_t fu, bool dealer);
void SetPayment(int32_t winner, int32_t payer, bool dealer, int32_t points);
// Fu as CalcTensu uses it: 25 stays, anything else up to a multiple of 10.
int32_t RoundFu(int32_t fu);

// The engine's one sequence for a win: count the seat's hand with the
// extra tile (ignored when the hand has just drawn), the shape test, then
// the yaku judge. True when the seat may declare the win.
bool JudgeWin(RulesContext& cx, int32_t seat, int32_t extraTile, WinKind winType);
// JudgeWin, and when it passes CalcAgariScore.
bool JudgeAndScore(RulesContext& cx, int32_t seat, int32_t extraTile, WinKind winType);
