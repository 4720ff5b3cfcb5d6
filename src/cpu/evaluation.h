// Counts and estimates the opponents share: the tiles every player can see,
// the tiles a seat holds, how dangerous a kind is against one threatening
// seat and how many dora a kind is worth. The two arrays are scratch,
// rebuilt by whoever needs them just before use.
#pragma once
#include <cstdint>

// Per kind 0-43: discards, meld tiles and face-up dead-wall tiles. Entry 0
// also collects the emptied river slots of called discards.
inline int32_t VisibleCount[44];
// Per seat and kind: the seat's concealed hand (a red five as its kind).
inline int32_t SeatPaiCount[4][44];

void CountVisiblePai();
// The face-down dead-wall tiles counted as seen as well.
void AddHiddenWanpai();
void CountSeatPai(int32_t seat);
void AddPaiCount(int32_t dst[44], const int32_t src[44]);
// Danger of discarding kind k against the target seat: 0 safe, up to 20.
// Reads VisibleCount, so CountVisiblePai comes first.
int32_t GetPaiDanger(int32_t target, int32_t k);
// Dora the tile's kind is worth from the face-up indicators (kan dora only
// under the KanDora rule); red fives and ura dora are not counted.
int32_t GetDoraCount(int32_t tile);
