// Per-suit lookup tables behind the completeness and wait questions.
// A suit's nine counts (0-4 each) form a base-5 key; its entry answers in
// one load whether the suit splits into sets, into sets and a pair, which
// ranks would complete it either way, how many tiles each of the two
// greedy removal orders leaves, and which order the suit's first clean pair
// serves. The entries are computed when the program is built (tools/suitgen)
// and live in read-only data, so a process pays nothing to start using them.
// Internal to the rules engine.
#pragma once
#include <array>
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

// Only patterns of at most 14 tiles can occur in a hand: 405,350 of the
// 1,953,125 keys. They are stored densely, which keeps the entries at 1.6 MB
// (within reach of the caches and the TLB) instead of 7.8 MB. A key splits
// into its low five digits and its high four; the lows are ranked by digit
// sum, so the lows that fit beside a given high part form a prefix of that
// ranking and each high part owns one contiguous block.
namespace layout {

inline constexpr int kMaxTiles = 14;
inline constexpr uint32_t kLowKeys = 3125;  // ranks 1-5
inline constexpr uint32_t kHighKeys = 625;  // ranks 6-9

constexpr int DigitSum(uint32_t v) {
    int s = 0;
    for (; v; v /= 5) s += static_cast<int>(v % 5);
    return s;
}

// Number of low parts whose digits sum to at most s, for s = 0..20.
constexpr std::array<uint32_t, 21> MakeLowsUpTo() {
    std::array<uint32_t, 21> n{};
    for (uint32_t l = 0; l < kLowKeys; ++l) ++n[DigitSum(l)];
    for (int s = 1; s < 21; ++s) n[s] += n[s - 1];
    return n;
}
inline constexpr std::array<uint32_t, 21> kLowsUpTo = MakeLowsUpTo();

constexpr std::array<uint16_t, kLowKeys> MakeLowRank() {
    std::array<uint16_t, kLowKeys> rank{};
    std::array<uint32_t, 21> next{};
    for (int s = 1; s < 21; ++s) next[s] = kLowsUpTo[s - 1];
    for (uint32_t l = 0; l < kLowKeys; ++l) rank[l] = static_cast<uint16_t>(next[DigitSum(l)]++);
    return rank;
}
inline constexpr std::array<uint16_t, kLowKeys> kLowRank = MakeLowRank();

struct Block {
    uint32_t base;   // index of the block's first entry
    uint32_t limit;  // low parts of lower rank than this fit
};
constexpr std::array<Block, kHighKeys> MakeBlocks() {
    std::array<Block, kHighKeys> blocks{};
    uint32_t base = 0;
    for (uint32_t h = 0; h < kHighKeys; ++h) {
        int room = kMaxTiles - DigitSum(h);
        blocks[h] = {base, room < 0 ? 0 : kLowsUpTo[room]};
        base += blocks[h].limit;
    }
    return blocks;
}
inline constexpr std::array<Block, kHighKeys> kBlocks = MakeBlocks();
inline constexpr uint32_t kEntryCount = kBlocks[kHighKeys - 1].base + kBlocks[kHighKeys - 1].limit;
inline constexpr uint32_t kWholeWords = (kPow5[9] + 63) / 64;

// Dense index of a key of at most 14 tiles; kEntryCount for any other key.
constexpr uint32_t Index(uint32_t key) {
    const Block b = kBlocks[key / kLowKeys];
    const uint32_t r = kLowRank[key % kLowKeys];
    return r < b.limit ? b.base + r : kEntryCount;
}

}  // namespace layout

// Generated: entry of each pattern by dense index, one spare zero entry at
// kEntryCount for patterns that cannot occur; and one bit per key, set when
// the pattern is whole for its size, that is sets only when the count is
// 0 mod 3, sets and a pair when it is 2 mod 3. At 244 KB the bitmap stays in
// cache and needs no index arithmetic.
extern const uint32_t entries[layout::kEntryCount + 1];
extern const uint64_t whole[layout::kWholeWords];

// Zero for a pattern of more than 14 tiles.
inline uint32_t Entry(uint32_t key) { return entries[layout::Index(key)]; }
inline bool Whole(uint32_t key) { return (whole[key >> 6] >> (key & 63)) & 1; }
inline uint32_t WaitSets(uint32_t e) { return (e >> kWaitSetsShift) & 0x1ff; }
inline uint32_t WaitPair(uint32_t e) { return (e >> kWaitPairShift) & 0x1ff; }
inline int RunsFirstLeft(uint32_t e) { return static_cast<int>((e >> kRunsFirstShift) & 0xf); }
inline int TripletsFirstLeft(uint32_t e) { return static_cast<int>((e >> kTripletsFirstShift) & 0xf); }

// Reference decomposition for any counts (used for a fifth hypothetical
// copy and for hands the tables do not cover).
bool SplitsIntoSets(int* c, int n);
bool SplitsIntoSetsAndPair(int* c, int n);

}  // namespace suit_table
