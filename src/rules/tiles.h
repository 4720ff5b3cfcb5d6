// Tile arithmetic and the hand-count arrays that every analysis works on.
// Called by the deal flow, the renderer, the opponents and the rest of the
// rules engine; SetWinQuestion must precede every hand analysis.
#pragma once
#include <cstdint>

#include "records/table_state.h"
#include "rules/context.h"

inline constexpr int32_t Kind(int32_t code) { return code & 0x3f; }

bool IsPai(int32_t code);
bool IsChunchanPai(int32_t code);
inline constexpr bool IsTerminal(int32_t kind) {
    return kind == 1 || kind == 9 || kind == 11 || kind == 19 || kind == 21 || kind == 29;
}
// Terminal or honour.
inline constexpr bool IsOrphan(int32_t kind) {
    return IsTerminal(kind) || (kind > 30 && kind <= 43 && kind % 2 == 1);
}
// The han a triplet of the kind is worth with those winds (0 East .. 3 North).
int32_t GetYakuhaiHan(int32_t roundWind, int32_t seatWind, int32_t code);
int32_t GetNextPai(int32_t indicator);
int32_t GetAkaPai(int32_t code);
// Sets the question the context works on and fills its AgariTehai,
// TehaiCount and WorkCount from the question's hand and offered tile; a
// hand that has just drawn takes its last tile as the extra tile.
void SetWinQuestion(RulesContext& cx, const WinQuestion& q);
// Nine or more kinds of terminals and honours among the counted tiles.
bool CheckKyuushuKyuuhai(const RulesContext& cx);
void CopyPaiCount(PaiCount dst, const PaiCount src);
// Tile code to face image index 0-36 (the suits, the honours, then the three
// red fives), or kNone with the error text set for a code that names no tile.
int32_t GetPaiImageIndex(int32_t code);
