// The shape tests. The two greedy removal orders decide AgariShape as the
// game always has; whether a hand is complete, what it waits on and which
// discards leave it tenpai are answered soundly from the per-suit tables,
// so a hand the greedy orders cannot split (111 123 234 234 66) still wins.
#include "rules/hand.h"

#include <cstring>
#if defined(__SSE2__) && defined(__GNUC__)
#include <emmintrin.h>
#endif

#include "records/option_record.h"
#include "rules/suit_table.h"

namespace {

using suit_table::kPow5;

constexpr int32_t kOrphans[13] = {1, 9, 11, 19, 21, 29, 31, 33, 35, 37, 39, 41, 43};

// Seven pairs and thirteen orphans need a hand without calls or melds.
bool ShapeGate(int32_t seat) {
    return !seatState[seat].hasCalled && fuuroView[seat].meldCount == 0;
}

// One suit or the honours, as the completeness and wait tests see it.
struct Group {
    bool sets;       // splits into sets only
    bool pair;       // splits into sets and one pair
    uint64_t waitSets;  // kinds whose addition makes it sets only
    uint64_t waitPair;  // kinds whose addition makes it sets and a pair
    int sum;
};

inline bool Regular(int h) { return h == 0 || h == 3; }

Group HonourGroup(const int32_t* c) {
    Group g{};
    int irregular[7], n = 0, pairs = 0;
    for (int j = 0; j < 7; ++j) {
        int h = c[31 + 2 * j];
        g.sum += h;
        if (!Regular(h)) irregular[n++] = j;
        if (h == 2 || h == 5) ++pairs;
    }
    g.sets = n == 0;
    g.pair = n == 1 && pairs == 1;
    auto bit = [](int j) { return uint64_t{1} << (31 + 2 * j); };
    if (n == 1) {
        int j = irregular[0], h = c[31 + 2 * j];
        if (h == 2) g.waitSets |= bit(j);
        if (h == 1 || h == 4) g.waitPair |= bit(j);
    } else if (n == 2) {
        int a = irregular[0], b = irregular[1];
        int ha = c[31 + 2 * a], hb = c[31 + 2 * b];
        if (ha == 2 && (hb == 2 || hb == 5)) g.waitPair |= bit(a);
        if (hb == 2 && (ha == 2 || ha == 5)) g.waitPair |= bit(b);
    }
    return g;
}

Group SuitGroupSlow(const int32_t* c, int base) {
    Group g{};
    int d[9];
    for (int r = 0; r < 9; ++r) {
        d[r] = c[base + r];
        g.sum += d[r];
        if (d[r] < 0) return Group{false, false, 0, 0, g.sum};
    }
    g.sets = suit_table::SplitsIntoSets(d, 9);
    g.pair = suit_table::SplitsIntoSetsAndPair(d, 9);
    for (int r = 0; r < 9; ++r) {
        ++d[r];
        if (suit_table::SplitsIntoSets(d, 9)) g.waitSets |= uint64_t{1} << (base + r);
        if (suit_table::SplitsIntoSetsAndPair(d, 9)) g.waitPair |= uint64_t{1} << (base + r);
        --d[r];
    }
    return g;
}

Group SuitGroup(const int32_t* c, int base) {
    uint32_t key = 0;
    int sum = 0;
    for (int r = 0; r < 9; ++r) {
        int v = c[base + r];
        if (v < 0 || v > 4) return SuitGroupSlow(c, base);
        key += static_cast<uint32_t>(v) * kPow5[r];
        sum += v;
    }
    if (sum > 14) return SuitGroupSlow(c, base);  // (masks are kept for up to 13)
    uint32_t e = suit_table::Entry(key);
    return Group{(e & suit_table::kSets) != 0, (e & suit_table::kSetsPair) != 0,
                 uint64_t{suit_table::WaitSets(e)} << base, uint64_t{suit_table::WaitPair(e)} << base, sum};
}

void MakeGroups(const int32_t* c, Group g[4]) {
    g[0] = SuitGroup(c, 1);
    g[1] = SuitGroup(c, 11);
    g[2] = SuitGroup(c, 21);
    g[3] = HonourGroup(c);
}

bool StandardComplete(const Group g[4]) {
    int pairs = 0;
    for (int i = 0; i < 4; ++i) {
        switch (g[i].sum % 3) {
            case 0: if (!g[i].sets) return false; break;
            case 2: if (!g[i].pair) return false; ++pairs; break;
            default: return false;
        }
    }
    return pairs == 1;
}

uint64_t StandardWaits(const Group g[4]) {
    int ones[4], twos[4], n1 = 0, n2 = 0;
    for (int i = 0; i < 4; ++i) {
        int r = g[i].sum % 3;
        if (r == 1) ones[n1++] = i;
        else if (r == 2) twos[n2++] = i;
        else if (!g[i].sets) return 0;
    }
    if (n1 == 1 && n2 == 0) return g[ones[0]].waitPair;
    if (n1 == 0 && n2 == 2) {
        const Group& a = g[twos[0]];
        const Group& b = g[twos[1]];
        return (b.pair ? a.waitSets : 0) | (a.pair ? b.waitSets : 0);
    }
    return 0;
}

bool KokushiComplete(const int32_t* c) {
    int total = 0, orphanSum = 0, distinct = 0;
    for (int k = 1; k <= 43; ++k) total += c[k];
    for (int32_t k : kOrphans) {
        orphanSum += c[k];
        distinct += c[k] > 0;
    }
    return total == orphanSum && orphanSum - distinct == 1;
}

uint64_t KokushiWaits(const int32_t* c) {
    int total = 0, orphanSum = 0, distinct = 0;
    for (int k = 1; k <= 43; ++k) total += c[k];
    for (int32_t k : kOrphans) {
        orphanSum += c[k];
        distinct += c[k] > 0;
    }
    if (total != orphanSum) return 0;
    int s = orphanSum - distinct;
    if (s != 0 && s != 1) return 0;
    uint64_t mask = 0;
    for (int32_t k : kOrphans)
        if ((c[k] > 0) == (s == 0)) mask |= uint64_t{1} << k;
    return mask;
}

bool ChiitoiComplete(const int32_t* c) {
    int pairs = 0;
    for (int k = 1; k <= 43; ++k) {
        if (c[k] >= 4) return false;
        pairs += c[k] >= 2;
    }
    return pairs == 7;
}

uint64_t ChiitoiWaits(const int32_t* c) {
    int pairs = 0;
    uint64_t singles = 0;
    for (int k = 1; k <= 43; ++k) {
        if (c[k] >= 4) return 0;
        pairs += c[k] >= 2;
        if (c[k] == 1) singles |= uint64_t{1} << k;
    }
    return pairs == 6 ? singles : 0;
}

// Leftover of the honours under either greedy order: a triplet once per kind.
inline int HonourLeft(int h) { return h >= 3 ? h - 3 : h; }

// One pass over the counts: each suit's key and table entry.
struct Analysis {
    uint32_t key[3];
    uint32_t entry[3];
    int sum[3];
};

// False when some count lies outside 0-4 or a suit holds more than 14
// tiles (never in play): the literal routines answer then.
bool Analyze(const int32_t* c, Analysis& a) {
    for (int g = 0; g < 3; ++g) {
        uint32_t key = 0;
        int sum = 0;
        for (int r = 0; r < 9; ++r) {
            int v = c[g * 10 + 1 + r];
            if (v < 0 || v > 4) return false;
            key += static_cast<uint32_t>(v) * kPow5[r];
            sum += v;
        }
        if (sum > 14) return false;
        a.key[g] = key;
        a.sum[g] = sum;
        a.entry[g] = suit_table::Entry(key);
    }
    for (int j = 0; j < 7; ++j)
        if (c[31 + 2 * j] < 0 || c[31 + 2 * j] > 4) return false;
    return true;
}

bool StandardCompleteFast(const int32_t* c, const Analysis& a) {
    Group g[4];
    for (int i = 0; i < 3; ++i)
        g[i] = Group{(a.entry[i] & suit_table::kSets) != 0, (a.entry[i] & suit_table::kSetsPair) != 0, 0, 0, a.sum[i]};
    g[3] = HonourGroup(c);
    return StandardComplete(g);
}

// The pair loop of CheckAgari over both greedy orders, answered from the
// tables, trying the pairs in pairKinds (the kinds held twice or more)
// lowest first. Returns true on a split; shape gets 1 or 2; best the lowest
// leftover seen otherwise.
bool GreedyScan(const int32_t* c, const Analysis& a, uint64_t pairKinds, int32_t* shape, int32_t* best) {
    int l1[3], l2[3];
    int base1 = 0, base2 = 0, hl = 0;
    for (int g = 0; g < 3; ++g) {
        l1[g] = suit_table::RunsFirstLeft(a.entry[g]);
        l2[g] = suit_table::TripletsFirstLeft(a.entry[g]);
        base1 += l1[g];
        base2 += l2[g];
    }
    for (int j = 0; j < 7; ++j) hl += HonourLeft(c[31 + 2 * j]);
    base1 += hl;
    base2 += hl;
    *best = 14;
    auto consider = [&](int sx, int sy) {
        int res = sx <= sy ? sx : sy;
        if (res == 0) {
            *shape = sx == 0 ? 1 : 2;
            return true;
        }
        if (res < *best) *best = res;
        return false;
    };
    for (; pairKinds; pairKinds &= pairKinds - 1) {
        int k = __builtin_ctzll(pairKinds);
        int sx, sy;
        if (k < 30) {
            int g = k / 10, r = k % 10 - 1;
            uint32_t e = suit_table::Entry(a.key[g] - 2 * kPow5[r]);
            sx = base1 - l1[g] + suit_table::RunsFirstLeft(e);
            sy = base2 - l2[g] + suit_table::TripletsFirstLeft(e);
        } else {
            int d = HonourLeft(c[k] - 2) - HonourLeft(c[k]);
            sx = base1 + d;
            sy = base2 + d;
        }
        if (consider(sx, sy)) return true;
    }
    return consider(base1, base2);  // the last call finds no pair
}

// Bit k set for every kind k of 1-43 held at least twice: the pairs the
// greedy pair loop tries, lowest first.
uint64_t PairKindsOf(const int32_t* c) {
    uint64_t m = 0;
    for (int k = 1; k <= 43; ++k) m |= uint64_t{c[k] >= 2} << k;
    return m;
}

// What CheckAgari needs of an ordinary hand, from one pass over the counts.
struct Survey {
    uint32_t key[3];
    int sum[3];
    int total;
    // Bit k of atLeast[n - 1]: kind k (0-43) is held n times or more.
    uint64_t atLeast[4];
};

// Added to a count before its range test: v + 3 | v stays below 8 exactly
// for a kind's 0-4, v + 7 | v exactly for a gap's 0.
alignas(16) constexpr int32_t kRangeBias[44] = {7, 3, 3, 3, 3, 3, 3, 3, 3, 3, 7, 3, 3, 3, 3, 3, 3, 3, 3, 3, 7, 3,
                                                3, 3, 3, 3, 3, 3, 3, 3, 7, 3, 7, 3, 7, 3, 7, 3, 7, 3, 7, 3, 7, 3};

constexpr uint64_t kHonourBits = 0x2aaa80000000ull;  // 31, 33, ..., 43
constexpr uint64_t kOrphanBits = kHonourBits | (1ull << 1) | (1ull << 9) | (1ull << 11) | (1ull << 19) |
                                 (1ull << 21) | (1ull << 29);

// Bit count without the library call that a build for the baseline
// instruction set makes of the builtin.
inline int Popcount(uint64_t m) {
    m -= (m >> 1) & 0x5555555555555555ull;
    m = (m & 0x3333333333333333ull) + ((m >> 2) & 0x3333333333333333ull);
    m = (m + (m >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((m * 0x0101010101010101ull) >> 56);
}

// False unless every kind holds 0-4 and every gap 0 (as SetTehaiCount
// leaves them) and no suit holds more than 14: the general path answers
// anything else.
bool TakeSurvey(const PaiCount c, Survey& s) {
#if defined(__SSE2__) && defined(__GNUC__)
    // The range test four kinds a step; then the counts packed to bytes,
    // sixteen kinds a compare, give one bit per kind for each count. Kinds
    // 44-47 are read (inside the PaiCount) and masked off.
    const __m128i* p = reinterpret_cast<const __m128i*>(c);
    const __m128i* bias = reinterpret_cast<const __m128i*>(kRangeBias);
    __m128i bad = _mm_setzero_si128();
    __m128i bytes[3];
    for (int j = 0; j < 3; ++j) {
        __m128i v[4];
        for (int q = 0; q < 4; ++q) {
            int i = 4 * j + q;
            v[q] = _mm_loadu_si128(p + i);
            if (i < 11) bad = _mm_or_si128(bad, _mm_or_si128(_mm_add_epi32(v[q], _mm_load_si128(bias + i)), v[q]));
        }
        bytes[j] = _mm_packs_epi16(_mm_packs_epi32(v[0], v[1]), _mm_packs_epi32(v[2], v[3]));
    }
    bad = _mm_and_si128(bad, _mm_set1_epi32(~7));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(bad, _mm_setzero_si128())) != 0xffff) return false;
    uint64_t at[4];
    for (int n = 0; n < 4; ++n) {
        __m128i t = _mm_set1_epi8(static_cast<char>(n));
        uint64_t m = 0;
        for (int j = 0; j < 3; ++j)
            m |= uint64_t(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(bytes[j], t)))) << (16 * j);
        at[n] = m & ((uint64_t{1} << 44) - 1);
    }
#else
    int32_t bad = 0;
    uint64_t at[4] = {};
    for (int k = 0; k < 44; ++k) {
        int32_t v = c[k];
        bad |= (v + kRangeBias[k]) | v;
        for (int n = 0; n < 4; ++n) at[n] |= uint64_t{v > n} << k;
    }
    if (bad & ~7) return false;
#endif
    int total = 0;
    for (int g = 0; g < 3; ++g) {
        const int32_t* p = c + g * 10 + 1;
        uint32_t key = 0;
        int sum = 0;
        for (int r = 8; r >= 0; --r) {
            key = key * 5 + static_cast<uint32_t>(p[r]);
            sum += p[r];
        }
        if (sum > 14) return false;
        s.key[g] = key;
        s.sum[g] = sum;
        total += sum;
    }
    for (int j = 0; j < 7; ++j) total += c[31 + 2 * j];
    s.total = total;
    for (int n = 0; n < 4; ++n) s.atLeast[n] = at[n];
    return true;
}

// ChiitoiInPlace's answer for a surveyed hand, from its count masks.
int32_t ChiitoiSurveyed(const Survey& s) {
    int pairs = Popcount(s.atLeast[1] & ~s.atLeast[3]);  // held two or three times
    if (pairs != 6 && pairs != 7) return 0;
    if (s.atLeast[3]) return 0;
    int triplets = Popcount(s.atLeast[2]);
    return pairs == 7 ? 2 : (triplets <= 1 ? 1 : 0);
}

// ChiitoiInPlace's outputs for a surveyed hand of seven pairs: every kind
// held two or three times (none four times) is one of them.
void WriteChiitoiSurveyed(const Survey& s) {
    uint64_t m = s.atLeast[1];
    for (int n = 0; n < 7; ++n, m &= m - 1) {
        int32_t k = __builtin_ctzll(m);
        int32_t reds = TehaiCount[k + 64];
        ChiitoiList[n][0] = reds > 0 ? k + 64 : k;
        ChiitoiList[n][1] = reds > 1 ? k + 64 : k;
    }
    AgariShape = 4;
}

// KokushiInPlace on a surveyed hand: each orphan held is written once, or
// twice when held twice or more; the list keeps its first 14 (as the capped
// appends do) and zeros.
int32_t KokushiSurveyed(const Survey& s) {
    int32_t list[2 * 13];
    int n = 0, distinct = 0;
    for (uint64_t m = s.atLeast[0] & kOrphanBits; m; m &= m - 1) {
        int32_t k = __builtin_ctzll(m);
        list[n] = k;
        list[n + 1] = k;
        n += 1 + static_cast<int>((s.atLeast[1] >> k) & 1);
        ++distinct;
    }
    for (int i = 0; i < 14; ++i) KokushiList[i] = i < n ? list[i] : 0;
    // Copies beyond the first of each orphan, plus every other tile.
    int extra = s.total - distinct;
    const uint64_t otherKinds = s.atLeast[0] & ~kOrphanBits;  // (kind 0 is empty here)
    if (extra == 1 && !otherKinds) {
        AgariShape = 3;
        return 2;
    }
    if (extra > 2) return 0;
    return (otherKinds & (otherKinds - 1)) == 0 ? 1 : 0;  // at most one other kind
}

// StandardComplete on a surveyed hand: the sums' residues and the honours
// settle most hands before any table is read. Returns the group that holds
// the pair (0-2 a suit, 3 the honours), or -1 when the hand is not complete.
int StandardPairGroup(const Survey& s) {
    const uint64_t three = s.atLeast[2] & ~s.atLeast[3];
    const uint64_t odd = s.atLeast[0] & ~three & kHonourBits;  // honours held neither 0 nor 3 times
    const uint64_t two = s.atLeast[1] & ~s.atLeast[2] & kHonourBits;
    int pairs, group = -1;
    if (!odd) pairs = 0;
    else if (odd == two && (odd & (odd - 1)) == 0) pairs = 1, group = 3;  // one honour pair
    else return -1;
    for (int g = 0; g < 3; ++g) {
        int m = s.sum[g] % 3;
        if (m == 1) return -1;
        if (m == 2) ++pairs, group = g;
    }
    if (pairs != 1) return -1;
    for (int g = 0; g < 3; ++g)
        if (!suit_table::Whole(s.key[g])) return -1;
    return group;
}

// AgariShape of a complete surveyed hand whose pair lies in group
// pairGroup, as the pair loop over both greedy orders would set it. Only a
// pair taken from that group can leave nothing (any other group keeps a
// count of 1 mod 3), so the loop's first clean split is that group's first
// clean pair, and it counts only where the other suits are clean under the
// same order (the honours then hold triplets alone).
int32_t CompleteShape(const Survey& s, int pairGroup) {
    bool runsClear = true, tripletsClear = true;
    uint32_t pairEntry = suit_table::kPairTriplets;  // an honour pair leaves nothing
    for (int g = 0; g < 3; ++g) {
        uint32_t e = suit_table::Entry(s.key[g]);
        if (g == pairGroup) {
            pairEntry = e;
        } else {
            runsClear &= suit_table::RunsFirstLeft(e) == 0;
            tripletsClear &= suit_table::TripletsFirstLeft(e) == 0;
        }
    }
    // Neither order splits it: MakeMentsuList searches the split (shape 1).
    uint32_t bit = runsClear ? suit_table::kPairTripletsBeforeRuns : suit_table::kPairTriplets;
    return tripletsClear && (pairEntry & bit) ? 2 : 1;
}

void FillAnalysis(const Survey& s, Analysis& a) {
    for (int g = 0; g < 3; ++g) {
        a.key[g] = s.key[g];
        a.sum[g] = s.sum[g];
        a.entry[g] = suit_table::Entry(s.key[g]);
    }
}

// What the wait questions need of an ordinary hand (empty gaps, every kind
// held 0-4, no suit over 14, as SetTehaiCount builds them), from one pass:
// each group's table answer, and the facts that rule out seven pairs and
// thirteen orphans so that their scans run only when they can answer.
struct WaitSurvey {
    Group g[4];
    uint32_t key[3];
    int pairs;   // kinds held two or more times
    int four;    // kinds held four times
    int middle;  // suit tiles ranked 2-8
};

Group SuitGroupOf(uint32_t key, int base, int sum) {
    uint32_t e = suit_table::Entry(key);
    return Group{(e & suit_table::kSets) != 0, (e & suit_table::kSetsPair) != 0,
                 uint64_t{suit_table::WaitSets(e)} << base, uint64_t{suit_table::WaitPair(e)} << base, sum};
}

// False for anything but an ordinary hand: the general path answers then.
bool TakeWaitSurvey(const int32_t* c, WaitSurvey& w) {
    if (c[10] | c[20] | c[30] | c[32] | c[34] | c[36] | c[38] | c[40] | c[42]) return false;
    uint32_t bad = 0;
    int pairs = 0, four = 0, middle = 0, sums[3];
    for (int s = 0; s < 3; ++s) {
        const int32_t* p = c + s * 10 + 1;
        uint32_t key = 0;
        int sum = 0;
        for (int r = 8; r >= 0; --r) {
            uint32_t v = static_cast<uint32_t>(p[r]);
            bad |= v > 4;
            key = key * 5 + v;
            sum += p[r];
            pairs += v >= 2;
            four += v == 4;
        }
        if (bad || sum > 14) return false;
        middle += sum - p[0] - p[8];
        w.key[s] = key;
        sums[s] = sum;
    }
    for (int j = 0; j < 7; ++j) {
        uint32_t v = static_cast<uint32_t>(c[31 + 2 * j]);
        bad |= v > 4;
        pairs += v >= 2;
        four += v == 4;
    }
    if (bad) return false;
    for (int s = 0; s < 3; ++s) w.g[s] = SuitGroupOf(w.key[s], s * 10 + 1, sums[s]);
    w.g[3] = HonourGroup(c);
    w.pairs = pairs;
    w.four = four;
    w.middle = middle;
    return true;
}

uint64_t SpecialWaits(const int32_t* c, int pairs, int four, int middle) {
    uint64_t mask = 0;
    if (pairs == 6 && four == 0) mask |= ChiitoiWaits(c);
    if (middle == 0) mask |= KokushiWaits(c);
    return mask;
}

// WaitMask of c, which is the surveyed hand less one tile of kind i: one
// table load for the suit the tile leaves (or the honours' rescan).
uint64_t WaitMaskLessOne(const WaitSurvey& w, const int32_t* c, int32_t i, bool closed) {
    Group g[4] = {w.g[0], w.g[1], w.g[2], w.g[3]};
    bool middleRank = false;
    if (i < 30) {
        int s = i / 10, r = i % 10 - 1;
        g[s] = SuitGroupOf(w.key[s] - kPow5[r], s * 10 + 1, w.g[s].sum - 1);
        middleRank = r != 0 && r != 8;
    } else {
        g[3] = HonourGroup(c);
    }
    uint64_t mask = StandardWaits(g);
    // c[i] is the count after the discard.
    if (closed) mask |= SpecialWaits(c, w.pairs - (c[i] == 1), w.four - (c[i] == 3), w.middle - middleRank);
    return mask;
}

// CheckKokushi's answer and outputs (KokushiList, AgariShape) without
// touching WorkCount.
int32_t KokushiInPlace(int32_t seat, const int32_t* c) {
    if (!ShapeGate(seat)) return 0;
    std::memset(KokushiList, 0, sizeof KokushiList);
    int n = 0, total = 0, orphanSum = 0, s = 0;
    for (int k = 1; k <= 43; ++k) total += c[k];
    for (int32_t k : kOrphans) {
        int v = c[k];
        if (v <= 0) continue;
        orphanSum += v;
        s += v - 1;
        if (n < 14) KokushiList[n++] = k;
        if (v >= 2 && n < 14) KokushiList[n++] = k;
    }
    int others = total - orphanSum;
    s += others;
    if (s == 1 && others == 0) {
        AgariShape = 3;
        return 2;
    }
    if (s > 2) return 0;
    int kinds = 0;
    for (int k = 1; k <= 43; ++k) kinds += c[k] > 0 && !IsOrphan(k);
    return kinds <= 1 ? 1 : 0;
}

bool RiichiConditions(int32_t seat, int32_t winType) {
    const SeatState& s = seatState[seat];
    return !s.hasCalled && (winType == kTsumo || winType == kRinshan) && !s.isRiichi && s.score >= 1000 &&
           GetYamaRestCount() >= 5;
}

// CheckChiitoitsu's answer without touching WorkCount; with `write`, a
// complete hand also fills ChiitoiList and AgariShape.
int32_t ChiitoiInPlace(int32_t seat, const int32_t* c, bool write) {
    if (!ShapeGate(seat)) return 0;
    int pairs = 0, triplets = 0;
    for (int k = 0; k <= 43; ++k) {
        if (c[k] >= 4) return 0;
        pairs += c[k] == 2 || c[k] == 3;
        triplets += c[k] == 3;
    }
    if (pairs == 7) {
        if (!write) return 2;
        int n = 0;
        for (int32_t k = 0; k <= 43 && n < 7; ++k) {
            if (c[k] != 2 && c[k] != 3) continue;
            int32_t reds = TehaiCount[k + 64];
            ChiitoiList[n][0] = reds > 0 ? k + 64 : k;
            ChiitoiList[n][1] = reds > 1 ? k + 64 : k;
            ++n;
        }
        AgariShape = 4;
        return 2;
    }
    return pairs == 6 && triplets <= 1 ? 1 : 0;
}

// The literal pair loop, for counts the tables do not cover.
bool GreedyScanSlow(int32_t* shape, int32_t* best) {
    *best = 14;
    int32_t start = 0, pair = 0;
    for (;;) {
        CopyPaiCount(WorkCount, TehaiCount);
        int32_t saved = AgariShape;
        int32_t res = CheckMentsu(start, &pair);
        if (res == 0) {
            *shape = AgariShape;
            AgariShape = saved;
            return true;
        }
        if (res < *best) *best = res;
        if (pair >= 44) return false;
        start = pair + 1;
    }
}

// Whether the riichi discard list would hold anything, without touching it.
int32_t FillReachSutehai(int32_t seat, int32_t* list) {
    bool closed = ShapeGate(seat);
    int32_t c[44];
    std::memcpy(c, TehaiCount, sizeof c);
    int32_t n = 0;
    WaitSurvey w;
    const bool ordinary = TakeWaitSurvey(c, w);
    for (int32_t i = 1; i <= 43; ++i) {
        if (c[i] <= 0 || !IsPai(i)) continue;
        --c[i];
        uint64_t mask = (ordinary ? WaitMaskLessOne(w, c, i, closed) : WaitMask(c, closed)) & ~(uint64_t{1} << i);
        ++c[i];
        // A kind the hand already holds four of cannot be drawn.
        bool listed = false;
        for (; mask && !listed; mask &= mask - 1) {
            int j = __builtin_ctzll(mask);
            listed = TehaiCount[j] <= 3;
        }
        if (!listed || n >= 14) continue;
        bool allRed = TehaiCount[i] == TehaiCount[i + 64] && TehaiCount[i] != 0;
        list[n++] = allRed ? i + 64 : i;
    }
    return n;
}

}  // namespace

bool IsClosedForSpecialShapes(int32_t seat) { return ShapeGate(seat); }

bool IsStandardComplete(const int32_t* counts) {
    Group g[4];
    MakeGroups(counts, g);
    return StandardComplete(g);
}

bool IsComplete(const int32_t* counts, bool closed) {
    if (IsStandardComplete(counts)) return true;
    return closed && (ChiitoiComplete(counts) || KokushiComplete(counts));
}

uint64_t WaitMask(const int32_t* counts, bool closed) {
    WaitSurvey w;
    if (TakeWaitSurvey(counts, w)) {
        uint64_t mask = StandardWaits(w.g);
        if (closed) mask |= SpecialWaits(counts, w.pairs, w.four, w.middle);
        return mask;
    }
    Group g[4];
    MakeGroups(counts, g);
    uint64_t mask = StandardWaits(g);
    if (closed) mask |= ChiitoiWaits(counts) | KokushiWaits(counts);
    return mask;
}

int32_t CheckMentsu(int32_t start, int32_t* pair) {
    int32_t x[44], y[44];
    std::memcpy(x, WorkCount, sizeof x);
    std::memcpy(y, WorkCount, sizeof y);
    *pair = 44;
    for (int32_t k = start < 0 ? 0 : start; k <= 43; ++k) {
        if (x[k] >= 2) {
            x[k] -= 2;
            y[k] -= 2;
            *pair = k;
            break;
        }
    }
    auto runs = [](int32_t* a) {
        for (int k = 1; k <= 29; ++k)
            while (a[k] >= 1 && a[k + 1] >= 1 && a[k + 2] >= 1) { --a[k]; --a[k + 1]; --a[k + 2]; }
    };
    auto triplets = [](int32_t* a) {
        for (int k = 1; k <= 43; ++k)
            if (a[k] >= 3) a[k] -= 3;
    };
    runs(x);
    triplets(x);
    triplets(y);
    runs(y);
    int32_t sx = 0, sy = 0;
    for (int k = 1; k <= 43; ++k) { sx += x[k]; sy += y[k]; }
    if (sx <= sy) {
        std::memcpy(WorkCount, x, sizeof x);
        if (sx == 0) AgariShape = 1;
        return sx;
    }
    std::memcpy(WorkCount, y, sizeof y);
    if (sy == 0) AgariShape = 2;
    return sy;
}

int32_t CheckKokushi(int32_t seat) {
    if (!ShapeGate(seat)) return 0;
    std::memset(KokushiList, 0, sizeof KokushiList);
    int n = 0, others = 0;
    for (int32_t k = 1; k <= 43; ++k) {
        if (WorkCount[k] <= 0) continue;
        if (!IsOrphan(k)) { ++others; continue; }
        if (n < 14) KokushiList[n++] = k;
        --WorkCount[k];
        if (WorkCount[k] >= 1 && n < 14) KokushiList[n++] = k;
    }
    int32_t s = 0;
    for (int32_t k = 1; k <= 43; ++k) s += WorkCount[k];
    if (s == 1 && others == 0) {
        AgariShape = 3;
        return 2;
    }
    if (s <= 2 && others <= 1) return 1;
    CopyPaiCount(WorkCount, TehaiCount);
    return 0;
}

int32_t CheckChiitoitsu(int32_t seat) {
    if (!ShapeGate(seat)) return 0;
    int32_t codes[7][2] = {};
    int pairs = 0, triplets = 0;
    for (int32_t k = 0; k <= 43; ++k) {
        int32_t v = WorkCount[k];
        if (v >= 4) {
            CopyPaiCount(WorkCount, TehaiCount);
            return 0;
        }
        if (v != 2 && v != 3) continue;
        WorkCount[k] -= 2;
        if (v == 3) ++triplets;
        if (pairs < 7) {
            int32_t reds = TehaiCount[k + 64];
            codes[pairs][0] = reds > 0 ? k + 64 : k;
            codes[pairs][1] = reds > 1 ? k + 64 : k;
        }
        ++pairs;
    }
    if (pairs == 7) {
        std::memcpy(ChiitoiList, codes, sizeof codes);
        AgariShape = 4;
        return 2;
    }
    if (pairs == 6 && triplets <= 1) return 1;
    CopyPaiCount(WorkCount, TehaiCount);
    return 0;
}

bool CheckShiisanPuutaa(int32_t seat, int32_t winType) {
    ShiisanPuutaaFlag = 0;
    if (!optionRecord.ShiisanPuutaa || winType != kTsumo || seatState[seat].hasDiscarded ||
        fuuroView[seat].meldCount != 0)
        return false;
    CopyPaiCount(WorkCount, TehaiCount);
    const int32_t* c = WorkCount;
    for (int32_t k = 1; k <= 43; ++k)
        if (c[k] >= 3) return false;
    for (int32_t k = 1; k <= 29; ++k) {
        if (c[k] <= 0) continue;
        int32_t rank = k % 10;
        if (rank == 8 && c[k + 1] > 0) return false;
        if (rank < 8 && (c[k + 1] > 0 || c[k + 2] > 0)) return false;
    }
    int pairs = 0;
    for (int32_t k = 1; k <= 43; ++k) pairs += c[k] == 2;
    if (pairs != 1) return false;
    std::memset(ShiisanPuutaaList, 0, sizeof ShiisanPuutaaList);
    int n = 0;
    for (int32_t k = 1; k <= 43; ++k)
        for (int32_t i = 0; i < c[k] && n < 14; ++i) ShiisanPuutaaList[n++] = k;
    ShiisanPuutaaFlag = 1;
    return true;
}

namespace {

// CheckAgari for a hand whose survey succeeded: the same decisions in the
// same order, each from the cheapest fact that settles it.
// The riichi offer once the riichi conditions hold. The greedy "near" gate
// misses hands the greedy orders cannot split; a hand one tile from a sound
// split is near too, but then the list is written only when it is not empty.
int32_t OfferRiichi(int32_t seat, bool near) {
    if (!near) {
        int32_t list[14] = {};  // the tail past the count reads as empty
        int32_t n = FillReachSutehai(seat, list);
        if (n == 0) return 0;
        ReachSutehaiCount = n;
        std::memcpy(ReachSutehaiList, list, sizeof list);
        return 1;
    }
    MakeReachSutehai(seat);
    return ReachSutehaiCount > 0 ? 1 : 0;
}

int32_t CheckAgariSurveyed(int32_t seat, int32_t winType, const int32_t* c, const Survey& sv) {
    const bool closed = ShapeGate(seat);
    // The riichi conditions count the wall; ask them at most once.
    int riichiAsked = -1;
    auto riichi = [&] {
        if (riichiAsked < 0) riichiAsked = RiichiConditions(seat, winType);
        return riichiAsked != 0;
    };
    bool near = false;
    int32_t r = closed ? KokushiSurveyed(sv) : 0;
    if (r == 2) return 2;
    if (r == 1) {
        if (ShiisanPuutaaFlag) return 2;
        near = true;
    } else {
        if (ShiisanPuutaaFlag) return 2;
        int32_t shape = 0, best = 14;
        Analysis a;
        int pairGroup = StandardPairGroup(sv);
        if (pairGroup >= 0) {
            AgariShape = CompleteShape(sv, pairGroup);
            return 2;
        }
        // ChiitoiInPlace's answer, from the survey.
        int32_t t = closed ? ChiitoiSurveyed(sv) : 0;
        if (t == 2 || riichi()) {
            FillAnalysis(sv, a);
            GreedyScan(c, a, sv.atLeast[1] & ~uint64_t{1}, &shape, &best);
            near = best <= 3;
        }
        if (!near && t == 2) {
            WriteChiitoiSurveyed(sv);
            return 2;
        }
        if (!near && t == 1) near = true;
    }
    if (!riichi()) return 0;
    return OfferRiichi(seat, near);
}

}  // namespace

int32_t CheckAgari(int32_t seat, int32_t winType) {
    AgariShape = 0;
    CheckShiisanPuutaa(seat, winType);
    CopyPaiCount(WorkCount, TehaiCount);
    const int32_t* c = TehaiCount;
    Survey sv;
    if (TakeSurvey(TehaiCount, sv)) return CheckAgariSurveyed(seat, winType, c, sv);
    Analysis a;
    const bool fast = Analyze(c, a);
    bool near = false;
    int32_t r = fast ? KokushiInPlace(seat, c) : CheckKokushi(seat);
    if (r == 2) return 2;
    if (r == 1) {
        if (ShiisanPuutaaFlag) return 2;
        near = true;
    } else {
        if (ShiisanPuutaaFlag) return 2;
        int32_t shape = 0, best = 14;
        if (fast ? StandardCompleteFast(c, a) : IsStandardComplete(c)) {
            bool split = fast ? GreedyScan(c, a, PairKindsOf(c), &shape, &best) : GreedyScanSlow(&shape, &best);
            if (!fast) CopyPaiCount(WorkCount, TehaiCount);
            // Neither greedy order splits it: MakeMentsuList searches the split.
            AgariShape = split ? shape : 1;
            return 2;
        }
        // Not complete, so no greedy order splits it; their lowest leftover
        // (the "near" gate) only matters for seven pairs and the riichi offer.
        int32_t t = fast ? ChiitoiInPlace(seat, c, false) : CheckChiitoitsu(seat);
        if (!fast) CopyPaiCount(WorkCount, TehaiCount);
        if (t == 2 || RiichiConditions(seat, winType)) {
            if (fast) {
                GreedyScan(c, a, PairKindsOf(c), &shape, &best);
            } else {
                GreedyScanSlow(&shape, &best);
                CopyPaiCount(WorkCount, TehaiCount);
            }
            near = best <= 3;
        }
        if (!near && t == 2) {
            ChiitoiInPlace(seat, c, true);
            return 2;
        }
        if (!near && t == 1) near = true;
    }
    if (!RiichiConditions(seat, winType)) return 0;
    return OfferRiichi(seat, near);
}

void MakeReachSutehai(int32_t seat) {
    std::memset(ReachSutehaiList, 0, sizeof ReachSutehaiList);
    ReachSutehaiCount = FillReachSutehai(seat, ReachSutehaiList);
    CopyPaiCount(WorkCount, TehaiCount);
}

void GetMachiPai(int32_t seat, int32_t tile, uint8_t flags[44]) {
    std::memset(flags, 0, 44);
    int32_t c[44];
    std::memcpy(c, TehaiCount, sizeof c);
    if (tile != kNone && Kind(tile) != 0) {
        int32_t k = Kind(tile);
        if (k > 43 || c[k] <= 0) return;  // not in the hand: no waits
        --c[k];
    }
    uint64_t mask = WaitMask(c, ShapeGate(seat));
    for (; mask; mask &= mask - 1) flags[__builtin_ctzll(mask)] = 1;
}

bool CheckRonMachi(int32_t seat, int32_t tile) {
    SeatState& s = seatState[seat];
    if (s.riichiFuriten || s.passFuriten) return false;
    GetMachiPai(seat, tile, s.waitKinds);
    CopyPaiCount(WorkCount, TehaiCount);
    for (int k = 0; k < 44; ++k)
        if (s.waitKinds[k] && s.discardedKinds[k]) return false;
    return true;
}
