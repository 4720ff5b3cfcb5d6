// The deal's questions to the rules engine, asked of a seat at the table:
// the one place where the engine meets the table records. Each entry point
// builds the seat's WinQuestion and asks the engine, which reads only the
// question; the furiten bookkeeping stays with the seat.
#pragma once
#include <cstdint>

#include "rules/context.h"

// The question of `seat` as it sits at the table: its hand (a hand that has
// just drawn holds the drawn tile last), `extraTile` as the offered tile,
// its melds and flags, the winds, the wall, the indicators turned over and
// the rules in force.
WinQuestion QuestionOfSeat(int32_t seat, int32_t extraTile, WinKind kind);
// The scoring part of a question from the table: the winds of the four
// seats, those liable for the winner, the repeat counter and the sticks.
void SetScoringOfTable(WinQuestion& q, int32_t winner, int32_t payer, bool tsumo);

// SetWinQuestion with the seat's question: the count arrays every hand
// analysis works on.
void SetTehaiCount(RulesContext& cx, int32_t seat, int32_t extraTile, WinKind kind = WinKind::Tsumo);
// The engine's one sequence for a win of the seat (JudgeWin on its question).
bool JudgeWin(RulesContext& cx, int32_t seat, int32_t extraTile, WinKind kind);
// JudgeWin, and when it passes CalcAgariScore with winResult's winner,
// payer and isTsumo; the table applies cx.Settlement.
bool JudgeAndScore(RulesContext& cx, int32_t seat, int32_t extraTile, WinKind kind);
// The waits on the counts set for the seat into its waitKinds; true when the
// seat may win by ron: neither furiten flag, no wait among its discards.
bool CheckRonMachi(RulesContext& cx, int32_t seat, int32_t tile);
bool CheckKyuushuKyuuhai(RulesContext& cx, int32_t seat);

int32_t GetYakuhaiHan(int32_t seat, int32_t code);
int32_t GetTehaiPaiTypePos(int32_t seat, int32_t code, int32_t n);
// The live wall's tiles left to draw, as the wall's operations keep it.
int32_t GetYamaRestCount();
// The same counted from Yama's flags (the invariant check compares them).
int32_t CountYamaRest();
