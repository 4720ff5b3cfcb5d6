// Tile efficiency on count arrays: how many tiles a hand is from a win, and
// the discard that brings it closest, ties broken by how many unseen tiles
// would improve it. The yardstick player and the reference mjai bot play by
// it; both keep what a seat may know in a SeatKnowledge built from the deal's
// events, so the player in process and the bot behind the pipe choose alike.
#pragma once
#include <cstdint>

#include "table/deal_events.h"

// Counts by tile kind (1-43, the table's kinds; red fives counted as fives).
inline constexpr int kKindSlots = 44;
using KindCounts = int32_t[kKindSlots];

// Tiles from a win: -1 complete, 0 one tile away (tenpai), and so on. The
// hand may hold 3k+1 or 3k+2 tiles (k sets to make, at most four); seven
// pairs and thirteen orphans count when `closed` and k is 4.
int32_t TilesFromWin(const KindCounts counts, bool closed);
// TilesFromWin once one tile of kind k is thrown, into out[k] for every
// kind k held (the rest of `out` untouched).
void TilesFromWinEach(const KindCounts counts, bool closed, int32_t out[kKindSlots]);

// How many unseen tiles (4 less those `seen`) would bring the hand, `now`
// tiles from a win, closer to one. The counts come back as they went in.
int32_t Improvers(KindCounts counts, const KindCounts seen, int32_t now, bool closed);
// The answers above keep each suit's and the honours' split by pattern for
// the process; this forgets them all, as a fresh process starts (benchmarks
// time the first questions with it).
void ForgetGroupShapes();
// Tiles from a win with `sets` sets (0-4) still to make from these counts,
// whatever their number: tiles set aside (of a suit or kind a yaku cannot
// use) leave slots that only a draw fills. The standard shape only.
int32_t TilesFromWinWith(const KindCounts counts, int32_t sets);
// Tiles from a win made of `sets` triplets and a pair, on the same terms.
int32_t TriplesFromWin(const KindCounts counts, int32_t sets);

// What one seat knows of a deal: its own hand (exact codes) and every tile
// it has seen, its own included. Fed with the seat's view of each event.
struct SeatKnowledge {
    int32_t seat = 0;
    int32_t hand[14] = {};
    int32_t handCount = 0;
    int32_t drawn = 0;  // the tile just drawn, 0 when none is held
    KindCounts seen = {};
    bool closed = true;
    bool riichi = false;

    void Hear(const DealEvent& e);
    void Counts(KindCounts out) const;
};

// The best discard of a hand that has just drawn or called: the tile code
// (red only when no plain copy of its kind is held). `onlyTenpai`: among
// the discards that leave the hand tenpai (a riichi declaration); 0 if none.
int32_t ChooseDiscard(const SeatKnowledge& k, bool onlyTenpai = false);
