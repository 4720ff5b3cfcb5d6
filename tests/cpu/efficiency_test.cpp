// Tiles from a win against brute force on small hands, and the yardstick's
// choices on hands where the best discard is plain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "cpu/efficiency.h"

namespace {

// One suit and two winds keep the brute force small; a hand never needs a
// tile from outside it to come closest to a win.
const int32_t kUniverse[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 33};
constexpr int kKinds = sizeof kUniverse / sizeof kUniverse[0];

using Hand = std::vector<int32_t>;  // counts by universe index

// Every complete hand of `sets` sets and a pair, at most four of a kind.
void Complete(int sets, int from, Hand& h, std::vector<Hand>& out) {
    if (sets == 0) {
        for (int p = 0; p < kKinds; ++p) {
            if (h[p] + 2 > 4) continue;
            h[p] += 2;
            out.push_back(h);
            h[p] -= 2;
        }
        return;
    }
    // Sets in a fixed order (triplets 0..10, then runs 11..17) so each hand comes once.
    for (int s = from; s < kKinds + 7; ++s) {
        if (s < kKinds) {
            if (h[s] + 3 > 4) continue;
            h[s] += 3;
            Complete(sets - 1, s, h, out);
            h[s] -= 3;
        } else {
            const int k = s - kKinds;
            if (h[k] == 4 || h[k + 1] == 4 || h[k + 2] == 4) continue;
            ++h[k], ++h[k + 1], ++h[k + 2];
            Complete(sets - 1, s, h, out);
            --h[k], --h[k + 1], --h[k + 2];
        }
    }
}

// Tiles from a win by brute force: the fewest tiles a complete hand needs
// beyond those held, less one.
int32_t BruteForce(const Hand& h, const std::vector<Hand>& complete) {
    int best = 99;
    for (const Hand& c : complete) {
        int missing = 0;
        for (int i = 0; i < kKinds; ++i) missing += std::max(0, c[i] - h[i]);
        best = std::min(best, missing);
    }
    return best - 1;
}

int32_t Ours(const Hand& h) {
    KindCounts counts = {};
    for (int i = 0; i < kKinds; ++i) counts[kUniverse[i]] = h[i];
    return TilesFromWin(counts, false);
}

TEST(TilesFromWin, MatchesBruteForceOnSmallHands) {
    std::mt19937 random(17);
    for (int tiles : {2, 4, 5, 7, 8}) {
        const int sets = tiles / 3;
        std::vector<Hand> complete;
        Hand h(kKinds, 0);
        Complete(sets, 0, h, complete);
        int checked = 0;
        for (int trial = 0; trial < 1000; ++trial) {
            // Up to three of a kind: with all four held, a wait on that
            // kind can never come, which the count of sets does not see.
            Hand hand(kKinds, 0);
            for (int n = 0; n < tiles;) {
                const int k = static_cast<int>(random() % kKinds);
                if (hand[k] < 3) ++hand[k], ++n;
            }
            ASSERT_EQ(Ours(hand), BruteForce(hand, complete)) << "hand of " << tiles << ", trial " << trial;
            ++checked;
        }
        EXPECT_EQ(checked, 1000);
    }
}

// Hands of any size up to a full one against brute force: with tiles set
// aside (a yaku's plan cannot use them) every missing tile is a draw, so
// a short hand is further from a win than its sets and partial sets say.
TEST(TilesFromWinWith, MatchesBruteForceOnShortAndFullHands) {
    std::mt19937 random(23);
    for (int sets : {1, 2}) {
        std::vector<Hand> complete, triples;
        Hand h(kKinds, 0);
        Complete(sets, 0, h, complete);
        for (const Hand& c : complete)
            if (std::none_of(c.begin(), c.end(), [](int n) { return n == 1; }) &&
                std::count_if(c.begin(), c.end(), [](int n) { return n >= 3; }) == sets)
                triples.push_back(c);
        for (int tiles = 0; tiles <= 3 * sets + 1; ++tiles)
            for (int trial = 0; trial < 300; ++trial) {
                Hand hand(kKinds, 0);
                for (int n = 0; n < tiles;) {
                    const int k = static_cast<int>(random() % kKinds);
                    if (hand[k] < 3) ++hand[k], ++n;
                }
                KindCounts counts = {};
                for (int i = 0; i < kKinds; ++i) counts[kUniverse[i]] = hand[i];
                ASSERT_EQ(TilesFromWinWith(counts, sets), BruteForce(hand, complete))
                    << tiles << " tiles, " << sets << " sets, trial " << trial;
                ASSERT_EQ(TriplesFromWin(counts, sets), BruteForce(hand, triples))
                    << "triplets: " << tiles << " tiles, " << sets << " sets, trial " << trial;
                if (tiles % 3 != 0 && tiles / 3 == sets) {
                    ASSERT_EQ(TilesFromWinWith(counts, sets), Ours(hand));
                }
            }
    }
}

KindCounts& Parse(const char* mpsz, KindCounts& counts) {
    std::fill(counts, counts + kKindSlots, 0);
    std::vector<int> digits;
    for (const char* p = mpsz; *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits.push_back(*p - '0');
            continue;
        }
        const int base = *p == 'm' ? 0 : *p == 'p' ? 10 : *p == 's' ? 20 : 30;
        for (int d : digits) ++counts[*p == 'z' ? 29 + 2 * d : base + d];
        digits.clear();
    }
    return counts;
}

TEST(TilesFromWin, KnownHands) {
    struct Case {
        const char* hand;
        int32_t expected;
    } cases[] = {
        {"123456789m1234p", 0},      // waits on 1p and 4p
        {"123456789m11p22s", 0},     // two pairs
        {"19m19p19s1234567z", 0},    // thirteen orphans, thirteen waits
        {"1133557799m11p2z", 0},     // seven pairs, one single
        {"123456789m123p11s", -1},
        {"147m258p369s1234z", 6},    // seven pairs is nearest
    };
    KindCounts c;
    for (const Case& k : cases) EXPECT_EQ(TilesFromWin(Parse(k.hand, c), true), k.expected) << k.hand;
    // An open hand has no seven pairs.
    EXPECT_EQ(TilesFromWin(Parse("1133557799m11p2z", c), false), 3);
}

// The answers for each discard at once and for each draw (which keep the
// untouched groups merged and move seven pairs and thirteen orphans by one
// count) against TilesFromWin asked of each changed hand, on full hands of
// every suit and the honours, closed and open, many near seven pairs or
// thirteen orphans; and the same again once the per-pattern shapes are
// forgotten.
TEST(TilesFromWin, EachDiscardAndEachDrawAsAskedOneByOne) {
    const int32_t kinds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18,
                             19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 33, 35, 37, 39, 41, 43};
    const int32_t orphans[] = {1, 9, 11, 19, 21, 29, 31, 33, 35, 37, 39, 41, 43};
    std::mt19937 random(29);
    for (int pass = 0; pass < 2; ++pass) {
        for (int trial = 0; trial < 1500; ++trial) {
            KindCounts counts = {}, seen = {};
            const int tiles = trial % 3 == 0 ? 14 : trial % 3 == 1 ? 11 : 8;
            for (int n = 0; n < tiles;) {
                // Some hands drawn from the orphans only, some from a few
                // kinds (pairs likely), the rest from all.
                const bool orphanHand = trial % 3 == 0 && trial % 2;
                const int32_t k = orphanHand ? orphans[random() % 13] : kinds[random() % (trial % 5 ? 34 : 12)];
                if (counts[k] < 4) ++counts[k], ++n;
            }
            for (int32_t k : kinds) seen[k] = std::min(4, counts[k] + static_cast<int32_t>(random() % 3));
            const bool closed = trial % 4 != 3;
            int32_t each[kKindSlots] = {};
            TilesFromWinEach(counts, closed, each);
            for (int32_t k : kinds) {
                if (counts[k] == 0) continue;
                --counts[k];
                ASSERT_EQ(each[k], TilesFromWin(counts, closed)) << "trial " << trial << ", without " << k;
                // The improvers of the hand left, counted one draw at a time:
                // the draws beside a held tile (a run within two, a pair), and
                // to a closed hand the terminals and honours.
                const int32_t now = each[k];
                int32_t expected = 0;
                for (int32_t j : kinds) {
                    bool asked = closed && std::find(orphans, orphans + 13, j) != orphans + 13;
                    for (int32_t h : kinds)
                        asked = asked || (counts[h] > 0 && (h < 30 ? std::abs(h - j) <= 2 : h == j));
                    if (seen[j] >= 4 || !asked) continue;
                    ++counts[j];
                    if (TilesFromWin(counts, closed) < now) expected += 4 - seen[j];
                    --counts[j];
                }
                ASSERT_EQ(Improvers(counts, seen, now, closed), expected) << "trial " << trial << ", without " << k;
                ++counts[k];
            }
        }
        ForgetGroupShapes();
    }
}

SeatKnowledge Known(const char* mpsz, int32_t drawn) {
    SeatKnowledge k;
    KindCounts c;
    Parse(mpsz, c);
    for (int32_t kind = 1; kind < kKindSlots; ++kind)
        for (int i = 0; i < c[kind]; ++i) k.hand[k.handCount++] = kind, ++k.seen[kind];
    k.drawn = drawn;
    return k;
}

TEST(ChooseDiscard, FewestTilesFromAWinThenMostImproversThenTheDrawnTile) {
    // Three singles beside 45p: any one goes and the hand stays one from
    // tenpai; each choice leaves the same improvers, so the drawn tile goes.
    EXPECT_EQ(ChooseDiscard(Known("123456789m45p17s7z", 43)), 43);
    // With two 7s seen, keeping 7s waits on fewer tiles: it goes instead.
    SeatKnowledge k = Known("123456789m45p17s7z", 43);
    k.seen[27] += 2;
    EXPECT_EQ(ChooseDiscard(k), 27);
}

}  // namespace
