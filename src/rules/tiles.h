// Tile arithmetic and the hand-count arrays that every analysis works on.
// Called by the deal flow, the renderer, the opponents and the rest of the
// rules engine; SetTehaiCount must precede every hand analysis.
#pragma once
#include <cstdint>

#include "records/table_state.h"

// Entry k counts tiles of kind k (red copies included); entries 69, 79, 89
// count the red fives a second time.
using PaiCount = int32_t[128];

inline PaiCount TehaiCount;  // the hand under analysis plus its extra tile
inline PaiCount WorkCount;   // scratch copy the decomposition subtracts from
inline int32_t AgariTehai[14];  // slot 13 is the extra (winning) tile

inline constexpr int32_t Kind(int32_t code) { return code & 0x3f; }

bool IsPai(int32_t code);
bool IsChunchanPai(int32_t code);
bool IsTerminal(int32_t kind);
bool IsOrphan(int32_t kind);      // terminal or honour
int32_t GetYakuhaiHan(int32_t seat, int32_t code);
int32_t GetNextPai(int32_t indicator);
int32_t GetAkaPai(int32_t code);
void SetTehaiCount(int32_t seat, int32_t extraTile);
int32_t GetTehaiPaiTypePos(int32_t seat, int32_t code, int32_t n);
int32_t GetYamaRestCount();
bool CheckKyuushuKyuuhai(int32_t seat);
void CopyPaiCount(PaiCount dst, const PaiCount src);
