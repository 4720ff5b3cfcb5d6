// The tiles of a deal: the tile set once per game, the shuffle, the dead
// wall, dealing, and every later draw from the wall or the dead wall.
#pragma once
#include <cstdint>

// The starting order and the red fives into Yama (once per game).
void BuildPaiSet();
// Every taken flag cleared, the tile codes shuffled; or, once after
// StackWall, laid out in the stacked order instead.
void ShuffleYama();
// Tests and replays: the next deal's wall in this order (index 0 is drawn
// first: the dead wall takes entries 0-13, dealing starts at 14).
void StackWall(const int32_t tiles[136]);
// The dead-wall positions, then its 14 tiles from the front of the wall;
// the dora indicator shown.
void SetupWanpai();
// n tiles from the wall into the seat's hand; false (nothing drawn) when
// the wall is empty.
bool DrawYamaPai(int32_t seat, int32_t n);
// The replacement tile after a kan (the caller has counted the kan): false
// when it would be the fifth kan of the deal. Turns over the next kan dora
// indicator and watches the four-kan limit.
bool DrawRinshanPai(int32_t seat);
// Each kan shortens the live wall by one tile.
void SkipYamaPai();
// One step of the dealing table (0-15); true once dealing has ended.
bool DealStep(int32_t step);
// Everything a new deal starts from (scores, winds, opponents, the game
// counters and the wall's tile set kept), then the wall set up for it.
void StartDealRecords();
