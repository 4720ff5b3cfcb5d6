// The generated per-suit tables against the reference decomposition, key by
// key: a slip in the dense layout shows up as a pattern answered with
// another pattern's entry.
#include <gtest/gtest.h>

#include <string>

#include "rules/suit_table.h"

namespace {

using namespace suit_table;

// Counts and key of a suit written as ranks, e.g. "11123455".
struct Suit {
    int c[9] = {};
    uint32_t key = 0;
};
Suit Parse(const std::string& ranks) {
    Suit s;
    for (char ch : ranks) {
        ++s.c[ch - '1'];
        s.key += kPow5[ch - '1'];
    }
    return s;
}

TEST(SuitTable, EveryKeyAgreesWithTheReferenceDecomposition) {
    int c[9] = {};
    int checked = 0;
    for (uint32_t key = 0; key < kPow5[9]; ++key) {
        if (key) {
            int r = 0;
            while (c[r] == 4) c[r++] = 0;
            ++c[r];
        }
        int sum = 0;
        for (int v : c) sum += v;
        const uint32_t e = Entry(key);
        if (sum > 14) {
            ASSERT_EQ(e, 0u) << "key " << key;
            ASSERT_FALSE(Whole(key)) << "key " << key;
            continue;
        }
        ++checked;
        const bool sets = SplitsIntoSets(c, 9), pair = SplitsIntoSetsAndPair(c, 9);
        ASSERT_EQ((e & kSets) != 0, sets) << "key " << key;
        ASSERT_EQ((e & kSetsPair) != 0, pair) << "key " << key;
        ASSERT_EQ(Whole(key), sum % 3 == 0 ? sets : sum % 3 == 2 && pair) << "key " << key;
        // Waits for a sample of the keys (all of them would take too long
        // under the sanitizers); a fifth copy counts as a wait too.
        if (sum == 14 || key % 17 != 0) continue;
        for (int r = 0; r < 9; ++r) {
            ++c[r];
            EXPECT_EQ(((WaitSets(e) >> r) & 1) != 0, SplitsIntoSets(c, 9)) << "key " << key << " +" << r + 1;
            EXPECT_EQ(((WaitPair(e) >> r) & 1) != 0, SplitsIntoSetsAndPair(c, 9)) << "key " << key << " +" << r + 1;
            --c[r];
        }
    }
    EXPECT_EQ(checked, 405350);
}

TEST(SuitTable, GreedyLeftoversAndPairOrder) {
    struct Case {
        const char* ranks;
        int runsFirst, tripletsFirst;
        uint32_t pairBits;  // kPairTriplets, kPairTripletsBeforeRuns
    };
    const Case cases[] = {
        {"", 0, 0, 0},
        {"111222333", 0, 0, 0},
        // Runs first strands two 1s; triplets first strands the 5.
        {"1112345", 4, 1, 0},
        // The 11 pair leaves 123, clear either way.
        {"11123", 2, 2, kPairTriplets},
        // Only the 55 pair leaves a clean rest, and only to triplets first.
        {"11123455", 5, 2, kPairTriplets | kPairTripletsBeforeRuns},
        // Fifteen tiles cannot occur in a hand: the entry reads as empty.
        {"999988887777666", 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ranks);
        const uint32_t e = Entry(Parse(k.ranks).key);
        if (std::string(k.ranks).size() > 14) {
            EXPECT_EQ(e, 0u);
            continue;
        }
        EXPECT_EQ(RunsFirstLeft(e), k.runsFirst);
        EXPECT_EQ(TripletsFirstLeft(e), k.tripletsFirst);
        EXPECT_EQ(e & (kPairTriplets | kPairTripletsBeforeRuns), k.pairBits);
    }
}

}  // namespace
