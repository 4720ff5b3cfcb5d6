// Melds: which a seat may make and carrying them out (SCENE_CALL for calls
// on a discard, SCENE_KAN for kans from the hand), and how the records keep them.
#pragma once
#include <cstdint>

#include "records/table_state.h"

// Records a meld of the seat: its Mentsu (tiles lowest kind first), the meld
// count, the open-hand flag for a chi, pon or open kan, and the kan count.
// An added kan extends the seat's pon of that kind instead of adding a
// meld. False when the seat already has four melds or (added kan) no pon.
bool RecordMeld(int32_t seat, MeldType type, const int32_t tiles[3], bool addedKan = false);

// At least one tile left in the wall and two (pon) or three (open kan) of
// the tile's kind in the hand.
bool CanPon(int32_t seat, int32_t tile);
bool CanMinkan(int32_t seat, int32_t tile);
// Fills turnLists.chiOption; true when there is any option.
bool FindChiOptions(int32_t seat, int32_t tile);
// Fills turnLists.kanTile/kanRef (at most 4); returns their count.
int32_t FindKanCandidates(int32_t seat);
// 1 facing, 2 from the left (the caller's previous seat), 3 from the right.
int32_t GetCallDirection(int32_t caller, int32_t discarder);
void SortThreePai(int32_t tiles[3], int32_t mask);
void ExecuteCall(int32_t caller, int32_t discarder, Claim kind);
void InsertKakanPai(int32_t seat, int32_t tile);
// A kan from the hand laid out (tiles out of the hand, the meld recorded and
// shown, the hand sorted), its replacement not yet drawn. The added kan
// returns the tile added (a red five when one was held).
void LayConcealedKan(int32_t seat, int32_t tile);
int32_t LayAddedKan(int32_t seat, int32_t tile);

void CallStep();  // SCENE_CALL
void KanStep();   // SCENE_KAN
