// Per-suit lookup tables behind the completeness and wait questions.
// A suit's nine counts (0-4 each) form a base-5 key; its entry answers in
// one load whether the suit splits into sets, into sets and a pair, which
// ranks would complete it either way, how many tiles each of the two
// greedy removal orders leaves, and which order the suit's first clean pair
// serves. Built once (InitYakuTable or first use).
// Internal to the rules engine.
#pragma once
#include <cstdint>

namespace suit_table {

inline constexpr uint32_t kSets = 1u << 0;      // splits into sets only
inline constexpr uint32_t kSetsPair = 1u << 1;  // splits into sets and one pair
inline constexpr int kWaitSetsShift = 2;        // 9 bits: +rank r gives sets only
inline constexpr int kWaitPairShift = 11;       // 9 bits: +rank r gives sets and a pair
inline constexpr int kRunsFirstShift = 20;      // 4 bits: leftover of runs-first removal
inline constexpr int kTripletsFirstShift = 24;  // 4 bits: leftover of triplets-first removal
// For a suit that holds the pair of a complete hand, the greedy orders try
// its pairs from the lowest rank up. kPairTriplets: some pair leaves nothing
// to triplets-first removal. kPairTripletsBeforeRuns: the first pair that
// leaves nothing to either order leaves something to runs-first.
inline constexpr uint32_t kPairTriplets = 1u << 28;
inline constexpr uint32_t kPairTripletsBeforeRuns = 1u << 29;

inline constexpr uint32_t kPow5[10] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125};

extern const uint32_t* table;  // null until built
// One bit per key: the pattern is whole for its size, that is sets only
// when the count is 0 mod 3, sets and a pair when it is 2 mod 3. At 244 KB
// it stays in cache where the full entries (7.8 MB) do not.
extern const uint64_t* whole;
void Build();

inline uint32_t Entry(uint32_t key) {
    if (!table) Build();
    return table[key];
}
inline bool Whole(uint32_t key) {
    if (!whole) Build();
    return (whole[key >> 6] >> (key & 63)) & 1;
}
inline uint32_t WaitSets(uint32_t e) { return (e >> kWaitSetsShift) & 0x1ff; }
inline uint32_t WaitPair(uint32_t e) { return (e >> kWaitPairShift) & 0x1ff; }
inline int RunsFirstLeft(uint32_t e) { return static_cast<int>((e >> kRunsFirstShift) & 0xf); }
inline int TripletsFirstLeft(uint32_t e) { return static_cast<int>((e >> kTripletsFirstShift) & 0xf); }

// Reference decomposition for any counts (used for a fifth hypothetical
// copy and for hands the tables do not cover).
bool SplitsIntoSets(int* c, int n);
bool SplitsIntoSetsAndPair(int* c, int n);

}  // namespace suit_table
