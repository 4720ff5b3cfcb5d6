// Hand decomposition, tenpai, waits and furiten on the count arrays that
// SetTehaiCount filled. Called by the deal flow (after a draw, on a
// discard), the riichi prompt and the opponents.
#pragma once
#include <cstdint>

#include "rules/tiles.h"

// 0 none, 1 standard by runs first, 2 standard by triplets first,
// 3 thirteen orphans (or thirteen unconnected, set by the judge), 4 seven pairs.
inline int32_t AgariShape;
inline uint8_t ShiisanPuutaaFlag;
inline int32_t KokushiList[14];
inline int32_t ShiisanPuutaaList[14];
inline int32_t ChiitoiList[7][2];
inline int32_t ReachSutehaiCount;
inline int32_t ReachSutehaiList[14];  // kind, or kind + 64 when only red copies are held

// Win types (AgariType) passed by the deal flow.
inline constexpr int32_t kRon = 1, kTsumo = 2, kChankan = 3, kRinshan = 4;

int32_t CheckMentsu(int32_t start, int32_t* pair);
int32_t CheckKokushi(int32_t seat);
int32_t CheckChiitoitsu(int32_t seat);
bool CheckShiisanPuutaa(int32_t seat, int32_t winType);
int32_t CheckAgari(int32_t seat, int32_t winType);
void MakeReachSutehai(int32_t seat);
void GetMachiPai(int32_t seat, int32_t tile, uint8_t flags[44]);
bool CheckRonMachi(int32_t seat, int32_t tile);

// Whether counts (kinds 0-43) split into sets and one pair, searching every
// split rather than the two greedy orders.
bool IsStandardComplete(const int32_t* counts);
// Any winning shape: the standard one, and for a closed hand (no call, no
// meld) seven pairs and thirteen orphans.
bool IsComplete(const int32_t* counts, bool closed);
// Bit k set for every kind k whose addition completes counts: standard
// shape, and for a closed hand also seven pairs and thirteen orphans.
uint64_t WaitMask(const int32_t* counts, bool closed);
// Whether the seat's hand may use seven pairs and thirteen orphans.
bool IsClosedForSpecialShapes(int32_t seat);
