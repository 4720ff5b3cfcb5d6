// The small operations that change the table records: tiles into and out
// of a hand, discards into a river, meld tiles laid out, the next wall
// tile. Every scene of the deal flow uses them.
#pragma once
#include <cstdint>

#include "records/table_state.h"

// First empty hand slot, or kNone.
// Where hand slot `slot` of a seat lies: slot 0 of each seat, later slots
// one tile width along.
void TehaiSlotXY(int32_t seat, int32_t slot, int32_t* x, int32_t* y);
int32_t GetEmptyTehaiPos(int32_t seat);
// The seat's last occupied hand slot (after a draw, the drawn tile), or
// kNone for an empty hand.
int32_t LastTileSlot(int32_t seat);
// The tile into the seat's first empty slot with its image and position.
void AddTehaiPai(int32_t seat, int32_t tile);
// A tile drawn from the wall or the dead wall stands a gap apart from the
// hand, as every client shows it; whether the hand's last tile so stands.
inline constexpr int32_t kDrawnTileGap = 8;
void SetDrawnTileApart(int32_t seat);
bool DrawnTileApart(int32_t seat);
// All four hands: empty slots below count closed up (positions stay with
// their slots).
void PackTehai();
// All four hands ordered by kind, a red five among its plain fives; equal
// kinds keep their order.
void SortTehai();
// Tiles of the tile's kind in the hand, or with redOnly its red fives.
int32_t CountTehaiPai(int32_t seat, int32_t tile, bool redOnly);
// Empties up to n slots of the tile's kind, red fives first with redFirst,
// else last; every red five removed adds one to *redCount.
void RemoveTehaiPai(int32_t seat, int32_t tile, int32_t n, int32_t* redCount, bool redFirst);
int32_t GetEmptyKawaPos(int32_t seat);
void AddKawaPai(int32_t seat, int32_t tile, bool sideways);
// The discard step: last discard, river, the discard flags, the slot
// emptied. The discard sound is the caller's.
void DiscardPai(int32_t seat, int32_t slot, bool sideways);
int32_t GetNextYamaPos();
int32_t GetEmptyFuuroPos(int32_t seat);
void AddFuuroPai(int32_t seat, int32_t tile, int32_t meldType, int32_t meldNo, bool sideways, bool faceUp);
