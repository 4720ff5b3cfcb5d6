// The winning sets of a complete standard hand as the scorer sees them, and
// the class of the winning tile's wait. Called by CheckYaku at its start;
// read by the yaku predicates, the fu count and the result display.
#pragma once
#include <cstdint>

#include "rules/tiles.h"

inline Mentsu AgariMentsu[4];   // sorted: record 0 has the lowest first kind
inline int32_t AgariJanto[2];   // the pair, red code first
inline int32_t AgariPaiCopy;    // the winning tile
// 1 single, 2 two-sided, 3 edge, 4 closed, 5 dual-pair or anything else.
inline int32_t MachiType;

void MakeMentsuList(int32_t seat, int32_t winType);
int32_t GetMachiType();
