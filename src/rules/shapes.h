// Internal to the rules engine: the facts about a hand's counts that the
// shape, completion and riichi files share. Everything here reads counts
// only; the public questions are in rules/hand.h.
#pragma once
#include <cstdint>

#include "rules/context.h"

namespace shapes {

// What the shape questions need of a hand's counts: TakeSurvey fills the
// suits and otherTiles; CountSpecial the rest, which only seven pairs and
// thirteen orphans ask.
struct Survey {
    uint32_t key[3];  // each suit's nine counts as a base-5 key
    int sum[3];
    int otherTiles;   // simples held
    int pairs;        // kinds held two or three times
    int triplets;     // kinds held three times
    int fours;        // kinds held four times
    int orphanExtra;  // copies of terminals and honours beyond the first
    int others;       // kinds of simples held
};

// False when some count lies outside 0-4 or a suit holds more than 14
// tiles: never in play, and such counts complete nothing.
bool TakeSurvey(const int32_t* counts, Survey& s);
void CountSpecial(const int32_t* counts, Survey& s);
// The full survey of counts less one tile of kind k (held at least once).
Survey SurveyLessOne(const Survey& s, const int32_t* counts, int32_t k);
// The group (0-2 a suit, 3 the honours) holding the pair of a complete
// standard hand, or -1 when the hand is not complete.
int StandardPairGroup(const int32_t* counts, const Survey& s);
// Which greedy order (kShapeRunsFirst or kShapeTripletsFirst) the pair loop
// finds first for a complete hand; runs first when neither splits it.
int32_t GreedyShape(const Survey& s, int pairGroup);
// From a full survey: 2 complete, 1 one tile away, 0 otherwise.
int32_t KokushiState(const Survey& s);
int32_t ChiitoiState(const Survey& s);
// The kinds whose addition completes the surveyed counts.
uint64_t Waits(const Survey& s, const int32_t* counts, bool closed);
void WriteKokushiList(RulesContext& cx);
void WriteChiitoiList(RulesContext& cx);
// Seven pairs and thirteen orphans need a hand without calls or melds.
bool SpecialShapesAllowed(const WinQuestion& q);

// The two greedy removals; `onSet(setKind, firstKind)` hears each set.
template <class OnSet>
void RemoveRuns(int32_t* c, OnSet onSet) {
    for (int32_t k = 1; k <= 29; ++k)
        while (c[k] >= 1 && c[k + 1] >= 1 && c[k + 2] >= 1) {
            --c[k];
            --c[k + 1];
            --c[k + 2];
            onSet(kSetRun, k);
        }
}

// Once per kind, so four of a kind keep one.
template <class OnSet>
void RemoveTriplets(int32_t* c, OnSet onSet) {
    for (int32_t k = 1; k <= 43; ++k)
        if (c[k] >= 3) {
            c[k] -= 3;
            onSet(kSetTriplet, k);
        }
}

inline void IgnoreSet(int32_t, int32_t) {}

}  // namespace shapes
