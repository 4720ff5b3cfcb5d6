// The shapes of a hand on its counts: the per-suit table answers for the
// standard shape and its waits, seven pairs, thirteen orphans, thirteen
// unconnected tiles, and the greedy removal the game has always used to
// name the standard shape (AgariShape 1 or 2).
#include "rules/shapes.h"

#include <cstring>

#include "rules/hand.h"
#include "rules/suit_table.h"

namespace shapes {

namespace {

using suit_table::kPow5;

// One suit or the honours, as the wait question sees it.
struct Group {
    bool sets;          // splits into sets only
    bool pair;          // splits into sets and one pair
    uint64_t waitSets;  // kinds whose addition makes it sets only
    uint64_t waitPair;  // kinds whose addition makes it sets and a pair
    int sum;
};

Group SuitGroup(uint32_t key, int base, int sum) {
    const uint32_t e = suit_table::Entry(key);
    return Group{(e & suit_table::kSets) != 0, (e & suit_table::kSetsPair) != 0,
                 uint64_t{suit_table::WaitSets(e)} << base, uint64_t{suit_table::WaitPair(e)} << base, sum};
}

// Honours never form runs: each kind must hold 0 or 3, the pair kind 2.
Group HonourGroup(const int32_t* c) {
    Group g{};
    int odd[7], n = 0, pairs = 0;
    for (int j = 0; j < 7; ++j) {
        const int h = c[31 + 2 * j];
        g.sum += h;
        if (h != 0 && h != 3) odd[n++] = j;
        pairs += h == 2;
    }
    g.sets = n == 0;
    g.pair = n == 1 && pairs == 1;
    auto bit = [](int j) { return uint64_t{1} << (31 + 2 * j); };
    if (n == 1) {
        const int h = c[31 + 2 * odd[0]];
        if (h == 2) g.waitSets |= bit(odd[0]);
        if (h == 1 || h == 4) g.waitPair |= bit(odd[0]);
    } else if (n == 2) {
        // Two pairs: either one becomes the triplet.
        const int a = odd[0], b = odd[1];
        if (c[31 + 2 * a] == 2 && c[31 + 2 * b] == 2) g.waitPair |= bit(a) | bit(b);
    }
    return g;
}

// A 13-tile standard hand waits either on its one group of 1 mod 3 (which
// must take a pair) or on one of its two groups of 2 mod 3 (one keeps the
// pair, the other takes a set).
uint64_t StandardWaits(const Group g[4]) {
    int ones[4], twos[4], n1 = 0, n2 = 0;
    for (int i = 0; i < 4; ++i) {
        const int r = g[i].sum % 3;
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

// Thirteen different orphans wait on all of them; twelve and a pair wait
// on the missing one.
uint64_t KokushiWaits(const Survey& s, const int32_t* c) {
    if (s.others != 0 || s.orphanExtra > 1) return 0;
    uint64_t mask = 0;
    for (int k = 1; k <= 43; ++k)
        if (IsOrphan(k) && (c[k] > 0) == (s.orphanExtra == 0)) mask |= uint64_t{1} << k;
    return mask;
}

// Six pairs and a single wait on the single.
uint64_t ChiitoiWaits(const Survey& s, const int32_t* c) {
    if (s.pairs != 6 || s.triplets != 0 || s.fours != 0) return 0;
    uint64_t singles = 0;
    for (int k = 1; k <= 43; ++k)
        if (c[k] == 1) singles |= uint64_t{1} << k;
    return singles;
}

}  // namespace

// Runs on every shape question, so it keeps to what the standard shape
// needs: the suits' keys and sums, the simples held, the range checks.
// Locals throughout: the counts are read through a pointer the compiler
// cannot tell from the survey's own fields.
bool TakeSurvey(const int32_t* c, Survey& s) {
    uint32_t bad = static_cast<uint32_t>(c[0] | c[10] | c[20] | c[30]);  // gaps hold nothing
    uint32_t keys[3];
    int sums[3], otherTiles = 0;
    for (int g = 0; g < 3; ++g) {
        const int32_t* p = c + 10 * g + 1;
        uint32_t key = 0;
        int sum = 0;
        for (int r = 8; r >= 0; --r) {
            const uint32_t v = static_cast<uint32_t>(p[r]);
            bad |= v > 4;
            key = key * 5 + v;
            sum += static_cast<int>(v);
        }
        otherTiles += sum - p[0] - p[8];
        bad |= sum > 14;
        keys[g] = key;
        sums[g] = sum;
    }
    for (int j = 0; j < 7; ++j) {
        bad |= static_cast<uint32_t>(c[31 + 2 * j]) > 4;
        if (j < 6) bad |= static_cast<uint32_t>(c[32 + 2 * j]);
    }
    s = Survey{};
    for (int g = 0; g < 3; ++g) {
        s.key[g] = keys[g];
        s.sum[g] = sums[g];
    }
    s.otherTiles = otherTiles;
    return bad == 0;
}

void CountSpecial(const int32_t* c, Survey& s) {
    int pairs = 0, triplets = 0, fours = 0, orphanExtra = 0, others = 0;
    auto count = [&](uint32_t v) {
        pairs += v - 2 <= 1;  // two or three (unsigned: 0 and 1 wrap high)
        triplets += v == 3;
        fours += v == 4;
    };
    auto orphan = [&](uint32_t v) { orphanExtra += static_cast<int>(v) - (v != 0); };
    for (int g = 0; g < 3; ++g) {
        const int32_t* p = c + 10 * g + 1;
        for (int r = 0; r < 9; ++r) count(static_cast<uint32_t>(p[r]));
        for (int r = 1; r < 8; ++r) others += p[r] != 0;
        orphan(static_cast<uint32_t>(p[0]));
        orphan(static_cast<uint32_t>(p[8]));
    }
    for (int j = 0; j < 7; ++j) {
        const uint32_t v = static_cast<uint32_t>(c[31 + 2 * j]);
        count(v);
        orphan(v);
    }
    s.pairs = pairs;
    s.triplets = triplets;
    s.fours = fours;
    s.orphanExtra = orphanExtra;
    s.others = others;
}

Survey SurveyLessOne(const Survey& s, const int32_t* c, int32_t k) {
    Survey t = s;
    const uint32_t v = static_cast<uint32_t>(c[k]);
    t.pairs += (v - 3 <= 1) - (v - 2 <= 1);
    t.triplets += (v == 4) - (v == 3);
    t.fours -= v == 4;
    if (IsOrphan(k)) {
        t.orphanExtra -= v >= 2;
    } else {
        --t.otherTiles;
        t.others -= v == 1;
    }
    if (k < 30) {
        t.key[k / 10] -= kPow5[k % 10 - 1];
        --t.sum[k / 10];
    }
    return t;
}

int StandardPairGroup(const int32_t* c, const Survey& s) {
    int pairs = 0, group = -1;
    for (int j = 0; j < 7; ++j) {
        const int h = c[31 + 2 * j];
        if (h == 2) ++pairs, group = 3;
        else if (h != 0 && h != 3) return -1;
    }
    for (int g = 0; g < 3; ++g) {
        const int m = s.sum[g] % 3;
        if (m == 1) return -1;
        if (m == 2) ++pairs, group = g;
    }
    if (pairs != 1) return -1;
    for (int g = 0; g < 3; ++g)
        if (!suit_table::Whole(s.key[g])) return -1;
    return group;
}

// Only a pair taken from pairGroup can leave nothing (any other group keeps
// a count of 1 mod 3), so the pair loop's first clean split is that group's
// first clean pair, and it counts only where the other suits are clean
// under the same order (the honours then hold triplets alone).
int32_t GreedyShape(const Survey& s, int pairGroup) {
    bool runsClear = true, tripletsClear = true;
    uint32_t pairEntry = suit_table::kPairTriplets;  // an honour pair leaves nothing
    for (int g = 0; g < 3; ++g) {
        const uint32_t e = suit_table::Entry(s.key[g]);
        if (g == pairGroup) {
            pairEntry = e;
        } else {
            runsClear &= suit_table::RunsFirstLeft(e) == 0;
            tripletsClear &= suit_table::TripletsFirstLeft(e) == 0;
        }
    }
    const uint32_t bit = runsClear ? suit_table::kPairTripletsBeforeRuns : suit_table::kPairTriplets;
    return tripletsClear && (pairEntry & bit) ? kShapeTripletsFirst : kShapeRunsFirst;
}

int32_t KokushiState(const Survey& s) {
    const int extra = s.orphanExtra + s.otherTiles;
    if (extra == 1 && s.others == 0) return 2;
    return extra <= 2 && s.others <= 1 ? 1 : 0;
}

// Four of a kind are never two pairs; a second triplet is two tiles off.
int32_t ChiitoiState(const Survey& s) {
    if (s.fours > 0) return 0;
    if (s.pairs == 7) return 2;
    return s.pairs == 6 && s.triplets <= 1 ? 1 : 0;
}

uint64_t Waits(const Survey& s, const int32_t* c, bool closed) {
    const Group g[4] = {SuitGroup(s.key[0], 1, s.sum[0]), SuitGroup(s.key[1], 11, s.sum[1]),
                        SuitGroup(s.key[2], 21, s.sum[2]), HonourGroup(c)};
    uint64_t mask = StandardWaits(g);
    if (closed) mask |= ChiitoiWaits(s, c) | KokushiWaits(s, c);
    return mask;
}

// The orphans held in ascending order, the paired one twice in a row.
void WriteKokushiList(RulesContext& cx) {
    std::memset(cx.KokushiList, 0, sizeof cx.KokushiList);
    int n = 0;
    for (int32_t k = 1; k <= 43; ++k) {
        if (!IsOrphan(k) || cx.TehaiCount[k] <= 0) continue;
        if (n < 14) cx.KokushiList[n++] = k;
        if (cx.TehaiCount[k] >= 2 && n < 14) cx.KokushiList[n++] = k;
    }
}

// Each pair's codes take a red five while an unassigned red copy remains.
void WriteChiitoiList(RulesContext& cx) {
    int n = 0;
    for (int32_t k = 0; k <= 43 && n < 7; ++k) {
        const int32_t v = cx.TehaiCount[k];
        if (v != 2 && v != 3) continue;
        const int32_t reds = cx.TehaiCount[k + 64];
        cx.ChiitoiList[n][0] = reds > 0 ? k + 64 : k;
        cx.ChiitoiList[n][1] = reds > 1 ? k + 64 : k;
        ++n;
    }
}

bool SpecialShapesAllowed(const WinQuestion& q) { return !q.open && q.meldCount == 0; }

}  // namespace shapes

using namespace shapes;

int32_t CheckMentsu(RulesContext& cx, int32_t start, int32_t* pair) {
    int32_t x[44], y[44];
    std::memcpy(x, cx.WorkCount, sizeof x);
    std::memcpy(y, cx.WorkCount, sizeof y);
    *pair = 44;
    for (int32_t k = start < 0 ? 0 : start; k <= 43; ++k)
        if (x[k] >= 2) {
            x[k] -= 2;
            y[k] -= 2;
            *pair = k;
            break;
        }
    RemoveRuns(x, IgnoreSet);
    RemoveTriplets(x, IgnoreSet);
    RemoveTriplets(y, IgnoreSet);
    RemoveRuns(y, IgnoreSet);
    int32_t sx = 0, sy = 0;
    for (int k = 1; k <= 43; ++k) {
        sx += x[k];
        sy += y[k];
    }
    const bool runsFirst = sx <= sy;  // a tie goes to runs first
    std::memcpy(cx.WorkCount, runsFirst ? x : y, sizeof x);
    const int32_t left = runsFirst ? sx : sy;
    if (left == 0) cx.AgariShape = runsFirst ? kShapeRunsFirst : kShapeTripletsFirst;
    return left;
}

int32_t CheckKokushi(RulesContext& cx) {
    Survey s;
    if (!SpecialShapesAllowed(cx.Question) || !TakeSurvey(cx.WorkCount, s)) return 0;
    CountSpecial(cx.WorkCount, s);
    const int32_t r = KokushiState(s);
    WriteKokushiList(cx);
    if (r == 2) cx.AgariShape = kShapeKokushi;
    return r;
}

int32_t CheckChiitoitsu(RulesContext& cx) {
    Survey s;
    if (!SpecialShapesAllowed(cx.Question) || !TakeSurvey(cx.WorkCount, s)) return 0;
    CountSpecial(cx.WorkCount, s);
    const int32_t r = ChiitoiState(s);
    if (r == 2) {
        WriteChiitoiList(cx);
        cx.AgariShape = kShapeChiitoi;
    }
    return r;
}

// Thirteen unconnected tiles: the first draw of a closed hand, no triplet,
// suit tiles at least three ranks apart, exactly one pair.
bool CheckShiisanPuutaa(RulesContext& cx) {
    const WinQuestion& q = cx.Question;
    cx.ShiisanPuutaaFlag = 0;
    if (!q.rules.ShiisanPuutaa || q.kind != WinKind::Tsumo || !q.firstGoAround || q.meldCount != 0) return false;
    CopyPaiCount(cx.WorkCount, cx.TehaiCount);
    const int32_t* c = cx.WorkCount;
    int pairs = 0;
    for (int32_t k = 1; k <= 43; ++k) {
        if (c[k] >= 3) return false;
        pairs += c[k] == 2;
        if (k > 29 || c[k] <= 0) continue;
        const int32_t rank = k % 10;
        if (rank == 8 && c[k + 1] > 0) return false;
        if (rank < 8 && (c[k + 1] > 0 || c[k + 2] > 0)) return false;
    }
    if (pairs != 1) return false;
    std::memset(cx.ShiisanPuutaaList, 0, sizeof cx.ShiisanPuutaaList);
    int n = 0;
    for (int32_t k = 1; k <= 43; ++k)
        for (int32_t i = 0; i < c[k] && n < 14; ++i) cx.ShiisanPuutaaList[n++] = k;
    cx.ShiisanPuutaaFlag = 1;
    return true;
}

bool IsStandardComplete(const int32_t* counts) {
    Survey s;
    return TakeSurvey(counts, s) && StandardPairGroup(counts, s) >= 0;
}

bool IsComplete(const int32_t* counts, bool closed) {
    Survey s;
    if (!TakeSurvey(counts, s)) return false;
    if (StandardPairGroup(counts, s) >= 0) return true;
    CountSpecial(counts, s);
    return closed && (ChiitoiState(s) == 2 || KokushiState(s) == 2);
}

uint64_t WaitMask(const int32_t* counts, bool closed) {
    Survey s;
    if (!TakeSurvey(counts, s)) return 0;
    CountSpecial(counts, s);
    return Waits(s, counts, closed);
}
