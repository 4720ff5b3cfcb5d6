// Counts the opponents share: the tiles every player can see. A scratch
// array rebuilt by whoever needs it just before use.
#pragma once
#include <cstdint>

// Per kind 0-43: discards, meld tiles and face-up dead-wall tiles. Entry 0
// also collects the emptied river slots of called discards.
inline int32_t VisibleCount[44];

void CountVisiblePai();
