// Hand decomposition, tenpai, waits and furiten on the count arrays that
// SetTehaiCount filled into the same context. Called by the deal flow
// (after a draw, on a discard), the riichi prompt and the opponents.
#pragma once
#include <cstdint>

#include "rules/context.h"
#include "rules/tiles.h"

// CheckAgari's answers.
inline constexpr int32_t kAgariNone = 0, kAgariRiichi = 1, kAgariComplete = 2;

// The shape tests on cx.WorkCount: sets and a pair (CheckMentsu strips sets
// from `start` and reports the pair), thirteen orphans, seven pairs and
// thirteen unconnected tiles. Each consumes WorkCount and restores nothing,
// so callers reset it from TehaiCount before the next one.
int32_t CheckMentsu(RulesContext& cx, int32_t start, int32_t* pair);
int32_t CheckKokushi(RulesContext& cx);
int32_t CheckChiitoitsu(RulesContext& cx);
bool CheckShiisanPuutaa(RulesContext& cx);

// kAgariComplete, kAgariRiichi (the riichi discards are listed) or kAgariNone.
// On the question set into the context, won in its kind.
int32_t CheckAgari(RulesContext& cx);
void MakeReachSutehai(RulesContext& cx);
// flags[k] = 1 for every kind k that completes the hand once `tile` (kNone:
// nothing) has been taken out of it.
void GetMachiPai(const RulesContext& cx, int32_t tile, uint8_t flags[44]);

// Questions on bare counts (kinds 0-43), for the look-ahead of the opponents
// and the tests. A count outside 0-4 never completes anything.
// Sets and one pair, by a sound search rather than the two greedy orders.
bool IsStandardComplete(const int32_t* counts);
// Any winning shape: the standard one, and for a closed hand (no call, no
// meld) seven pairs and thirteen orphans.
bool IsComplete(const int32_t* counts, bool closed);
// Bit k set for every kind k whose addition completes counts.
uint64_t WaitMask(const int32_t* counts, bool closed);
