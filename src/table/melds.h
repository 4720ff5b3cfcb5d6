// Melds as the records keep them.
#pragma once
#include <cstdint>

#include "records/table_state.h"

// Records a meld of the seat: its Mentsu (tiles lowest kind first), the meld
// count, the open-hand flag for a chi, pon or open kan, and the kan count.
// An added kan extends the seat's pon of that kind instead of adding a
// meld. False when the seat already has four melds or (added kan) no pon.
bool RecordMeld(int32_t seat, MeldType type, const int32_t tiles[3], bool addedKan = false);
