#include "cpu/efficiency.h"

#include <cstring>

namespace {

constexpr int32_t KindOf(int32_t code) { return code & 0x3f; }
constexpr bool IsKind(int32_t k) {
    return (k >= 1 && k <= 29 && k % 10 != 0) || (k >= 31 && k <= 43 && k % 2 == 1);
}
constexpr bool IsOrphanKind(int32_t k) {
    return k == 1 || k == 9 || k == 11 || k == 19 || k == 21 || k == 29 || (k >= 31 && k % 2 == 1);
}

// A group (one suit, or the honours) splits into sets m, partial sets t
// (pairs, neighbours, one-gap pairs) and at most one pair kept as the head h.
// Its forms are a bitmask over (h, m 0-4, t 0-4): bit h*25 + m*5 + t.
using Forms = uint64_t;

void Split(int32_t* c, int n, bool runs, int i, int m, int t, int h, Forms& out) {
    while (i < n && c[i] == 0) ++i;
    if (i >= n) {
        out |= Forms{1} << (h * 25 + (m > 4 ? 4 : m) * 5 + (t > 4 ? 4 : t));
        return;
    }
    if (c[i] >= 3) {
        c[i] -= 3;
        Split(c, n, runs, i, m + 1, t, h, out);
        c[i] += 3;
    }
    if (runs && i + 2 < n && c[i + 1] && c[i + 2]) {
        --c[i], --c[i + 1], --c[i + 2];
        Split(c, n, runs, i, m + 1, t, h, out);
        ++c[i], ++c[i + 1], ++c[i + 2];
    }
    if (c[i] >= 2) {
        c[i] -= 2;
        if (h == 0) Split(c, n, runs, i, m, t, 1, out);
        Split(c, n, runs, i, m, t + 1, h, out);
        c[i] += 2;
    }
    for (int gap = 1; runs && gap <= 2; ++gap)
        if (i + gap < n && c[i + gap]) {
            --c[i], --c[i + gap];
            Split(c, n, runs, i, m, t + 1, h, out);
            ++c[i], ++c[i + gap];
        }
    --c[i];  // the tile stays alone
    Split(c, n, runs, i, m, t, h, out);
    ++c[i];
}

// Forms dominated by another of the same head (as many sets and partial
// sets or more) never give a better count; dropping them keeps the merge short.
Forms Reduce(Forms f) {
    Forms kept = 0;
    for (int b = 0; b < 50; ++b) {
        if (!(f >> b & 1)) continue;
        const int h = b / 25, m = b % 25 / 5, t = b % 5;
        bool dominated = false;
        for (int m2 = m; m2 <= 4 && !dominated; ++m2)
            for (int t2 = t; t2 <= 4 && !dominated; ++t2)
                dominated = (m2 != m || t2 != t) && (f >> (h * 25 + m2 * 5 + t2) & 1);
        if (!dominated) kept |= Forms{1} << b;
    }
    return kept;
}

// Each group's forms by its counts (base-5 key), cached: hands repeat
// their groups from one question to the next.
struct CacheEntry {
    uint32_t key;  // key + 1; 0 empty
    Forms forms;
};
constexpr int kCacheSize = 1 << 15;
CacheEntry cache[kCacheSize];

Forms GroupForms(const int32_t* counts, int n, bool runs) {
    uint32_t key = 0;
    for (int i = 0; i < n; ++i) key = key * 5 + static_cast<uint32_t>(counts[i] > 4 ? 4 : counts[i]);
    if (!runs) key += 2000000;
    CacheEntry& e = cache[(key * 2654435761u) >> 17];
    if (e.key == key + 1) return e.forms;
    int32_t c[9];
    for (int i = 0; i < n; ++i) c[i] = counts[i] > 4 ? 4 : counts[i];
    Forms f = 0;
    Split(c, n, runs, 0, 0, 0, 0, f);
    e = CacheEntry{key + 1, Reduce(f)};
    return e.forms;
}

// The (h, m, t) a hand's groups reach together, m and t capped at the sets
// wanted; `tiles` the tiles counted.
Forms Reach(const KindCounts counts, int32_t sets, int32_t& tiles) {
    int32_t group[4][9] = {};
    tiles = 0;
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < 9; ++i) tiles += group[s][i] = counts[s * 10 + 1 + i];
    for (int i = 0; i < 7; ++i) tiles += group[3][i] = counts[31 + 2 * i];
    Forms reach = 1;
    for (int g = 0; g < 4; ++g) {
        const Forms f = GroupForms(group[g], g < 3 ? 9 : 7, g < 3);
        Forms next = 0;
        for (Forms ra = reach; ra; ra &= ra - 1) {
            const int a = __builtin_ctzll(ra);
            for (Forms fb = f; fb; fb &= fb - 1) {
                const int b = __builtin_ctzll(fb);
                const int h = a / 25 + b / 25;
                if (h > 1) continue;
                int m = a % 25 / 5 + b % 25 / 5, t = a % 5 + b % 5;
                if (m > sets) m = sets;
                if (t > sets) t = sets;
                next |= Forms{1} << (h * 25 + m * 5 + t);
            }
        }
        reach = next;
    }
    return reach;
}

int32_t StandardShape(const KindCounts counts, int32_t sets) {
    int32_t tiles = 0;
    const Forms reach = Reach(counts, sets, tiles);
    int32_t best = 2 * sets;
    for (Forms rb = reach; rb; rb &= rb - 1) {
        const int b = __builtin_ctzll(rb);
        const int h = b / 25, m = b % 25 / 5, t = b % 5;
        const int used = t < sets - m ? t : sets - m;
        const int32_t v = 2 * sets - 2 * m - used - h;
        if (v < best) best = v;
    }
    return best;
}

// As StandardShape, with `sets` sets to make whatever the tiles held: a
// hand short of tiles (some set aside) has fewer singles to build on, and
// each slot without one needs a draw more.
int32_t ShapeWithSets(const KindCounts counts, int32_t sets) {
    int32_t tiles = 0;
    const Forms reach = Reach(counts, sets, tiles);
    int32_t best = 3 * sets + 2;
    for (Forms rb = reach; rb; rb &= rb - 1) {
        const int b = __builtin_ctzll(rb);
        const int h = b / 25, m = b % 25 / 5, t = b % 5;
        const int used = t < sets - m ? t : sets - m;
        const int open = sets - m - used;  // sets to make from a single or from nothing
        const int singles = tiles - 3 * m - 2 * used - 2 * h;
        const int slots = open + (h ? 0 : 1);
        const int fromSingles = singles < 0 ? 0 : singles < slots ? singles : slots;
        const int32_t draws = used + 3 * open + (h ? 0 : 2) - fromSingles;
        if (draws - 1 < best) best = draws - 1;
    }
    return best;
}

int32_t SevenPairs(const KindCounts counts) {
    int pairs = 0, kinds = 0;
    for (int k = 1; k < kKindSlots; ++k) {
        if (!IsKind(k) || counts[k] == 0) continue;
        ++kinds;
        pairs += counts[k] >= 2;
    }
    return 6 - pairs + (kinds < 7 ? 7 - kinds : 0);
}

int32_t ThirteenOrphans(const KindCounts counts) {
    int kinds = 0;
    bool pair = false;
    for (int k = 1; k < kKindSlots; ++k) {
        if (!IsKind(k) || !IsOrphanKind(k) || counts[k] == 0) continue;
        ++kinds;
        pair = pair || counts[k] >= 2;
    }
    return 13 - kinds - (pair ? 1 : 0);
}

void Remove(SeatKnowledge& k, int32_t code) {
    for (int32_t i = 0; i < k.handCount; ++i)
        if (k.hand[i] == code) {
            k.hand[i] = k.hand[--k.handCount];
            k.hand[k.handCount] = 0;
            return;
        }
    // A tile the view hid (never for the seat's own): drop any of its kind.
    for (int32_t i = 0; i < k.handCount; ++i)
        if (KindOf(k.hand[i]) == KindOf(code)) {
            k.hand[i] = k.hand[--k.handCount];
            k.hand[k.handCount] = 0;
            return;
        }
}

void See(SeatKnowledge& k, int32_t code) {
    const int32_t kind = KindOf(code);
    if (code != 0 && IsKind(kind)) ++k.seen[kind];
}

}  // namespace

int32_t Improvers(KindCounts counts, const KindCounts seen, int32_t now, bool closed) {
    int32_t n = 0;
    // A drawn tile helps only beside a held one (a pair, or a run within
    // two), or as a terminal or honour towards thirteen orphans.
    bool near[kKindSlots + 2] = {};
    for (int32_t k = 1; k < kKindSlots; ++k)
        if (counts[k] > 0)
            for (int32_t j = k - 2; j <= k + 2; ++j)
                if (j >= 1 && j < kKindSlots && (k < 30 || j == k)) near[j] = true;
    for (int32_t k = 1; k < kKindSlots; ++k) {
        if (!IsKind(k) || seen[k] >= 4) continue;
        if (!near[k] && !(closed && IsOrphanKind(k))) continue;
        ++counts[k];
        if (TilesFromWin(counts, closed) < now) n += 4 - seen[k];
        --counts[k];
    }
    return n;
}

int32_t TilesFromWin(const KindCounts counts, bool closed) {
    int32_t tiles = 0;
    for (int k = 1; k < kKindSlots; ++k)
        if (IsKind(k)) tiles += counts[k];
    const int32_t sets = tiles / 3;
    int32_t best = StandardShape(counts, sets);
    if (closed && sets == 4) {
        const int32_t p = SevenPairs(counts), o = ThirteenOrphans(counts);
        if (p < best) best = p;
        if (o < best) best = o;
    }
    return best;
}

int32_t TilesFromWinWith(const KindCounts counts, int32_t sets) {
    return ShapeWithSets(counts, sets < 0 ? 0 : sets > 4 ? 4 : sets);
}

int32_t TriplesFromWin(const KindCounts counts, int32_t sets) {
    int32_t triplets = 0, pairs = 0, singles = 0;
    for (int k = 1; k < kKindSlots; ++k) {
        if (!IsKind(k)) continue;
        const int32_t c = counts[k];
        if (c >= 3) ++triplets;
        else if (c == 2) ++pairs;
        else if (c == 1) ++singles;
    }
    // The head is one more slot; a triplet past the sets wanted is a pair.
    const int32_t fromTriplets = triplets < sets ? triplets : sets;
    pairs += triplets - fromTriplets;
    int32_t slots = sets - fromTriplets + 1;
    const int32_t fromPairs = pairs < slots ? pairs : slots;
    slots -= fromPairs;
    const int32_t fromSingles = singles < slots ? singles : slots;
    const int32_t draws = 3 * (sets - fromTriplets) + 2 - 2 * fromPairs - fromSingles;
    return draws - 1;
}

void SeatKnowledge::Hear(const DealEvent& e) {
    const bool mine = e.seat == seat;
    switch (e.kind) {
    case DealEventKind::DealStart:
        std::memset(seen, 0, sizeof seen);
        std::memset(hand, 0, sizeof hand);
        handCount = 0;
        drawn = 0;
        closed = true;
        riichi = false;
        for (int32_t t : e.hands[seat])
            if (t && handCount < 14) hand[handCount++] = t, See(*this, t);
        See(*this, e.doraIndicator);
        break;
    case DealEventKind::Draw:
        if (!mine || handCount >= 14) break;
        hand[handCount++] = e.tile;
        drawn = e.tile;
        See(*this, e.tile);
        break;
    case DealEventKind::Discard:
        if (mine) {
            Remove(*this, e.tile);
            drawn = 0;
            riichi = riichi || e.riichi;
        } else {
            See(*this, e.tile);
        }
        break;
    case DealEventKind::Chi:
    case DealEventKind::Pon:
    case DealEventKind::OpenKan: {
        const int n = e.kind == DealEventKind::OpenKan ? 3 : 2;
        for (int i = 0; i < n; ++i) {
            if (mine) Remove(*this, e.meld[i]);
            else See(*this, e.meld[i]);
        }
        if (mine) closed = false, drawn = 0;
        break;
    }
    case DealEventKind::AddedKan:
        if (mine) Remove(*this, e.tile), drawn = 0;
        else See(*this, e.tile);
        break;
    case DealEventKind::ConcealedKan:
        for (int32_t t : e.meld) {
            if (mine) Remove(*this, t);
            else See(*this, t);
        }
        if (mine) drawn = 0;
        break;
    case DealEventKind::NewDora: See(*this, e.tile); break;
    case DealEventKind::RiichiAccepted:
        if (mine) riichi = true;
        break;
    default: break;
    }
}

void SeatKnowledge::Counts(KindCounts out) const {
    std::memset(out, 0, sizeof(KindCounts));
    for (int32_t i = 0; i < handCount; ++i) ++out[KindOf(hand[i])];
}

int32_t ChooseDiscard(const SeatKnowledge& k, bool onlyTenpai) {
    KindCounts counts;
    k.Counts(counts);
    struct Choice {
        int32_t kind = 0, tiles = 99, improvers = -1, rank = -1;
    } best;
    for (int32_t kind = 1; kind < kKindSlots; ++kind) {
        if (!IsKind(kind) || counts[kind] == 0) continue;
        --counts[kind];
        Choice c;
        c.kind = kind;
        c.tiles = TilesFromWin(counts, k.closed);
        if (!onlyTenpai || c.tiles == 0) {
            c.improvers = Improvers(counts, k.seen, c.tiles, k.closed);
            // Among equals: the tile just drawn, then honours, then terminals.
            c.rank = KindOf(k.drawn) == kind ? 3 : kind > 30 ? 2 : IsOrphanKind(kind) ? 1 : 0;
            const bool better = c.tiles < best.tiles || (c.tiles == best.tiles && c.improvers > best.improvers) ||
                                (c.tiles == best.tiles && c.improvers == best.improvers && c.rank > best.rank);
            if (better) best = c;
        }
        ++counts[kind];
    }
    if (best.kind == 0) return 0;
    int32_t red = 0;
    for (int32_t i = 0; i < k.handCount; ++i) {
        if (k.hand[i] == best.kind) return best.kind;
        if (KindOf(k.hand[i]) == best.kind) red = k.hand[i];
    }
    return red;
}
