#include "cpu/efficiency.h"

#include <algorithm>
#include <cstring>

#include "rules/suit_table.h"
#include "rules/tiles.h"

namespace {

constexpr bool IsKind(int32_t k) {
    return (k >= 1 && k <= 29 && k % 10 != 0) || (k >= 31 && k <= 43 && k % 2 == 1);
}
constexpr bool IsOrphanKind(int32_t k) {
    return k == 1 || k == 9 || k == 11 || k == 19 || k == 21 || k == 29 || (k >= 31 && k % 2 == 1);
}

// A group (one suit, or the honours) splits into sets m, partial sets t
// (pairs, neighbours, one-gap pairs) and at most one pair kept as the head h,
// m and t counted up to 4. Every count below is non-increasing in both m and
// t, so of a group's splits only the most partial sets for each (h, m)
// matter. A group's entry packs them in three bits each, t + 1 at bit
// 3 * (h * 5 + m) (0: no split with that h and m); bit 31 marks it computed.
constexpr uint32_t kComputed = 1u << 31;
constexpr uint32_t kPow5[10] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125};

// A group's counts as a base-5 key, the first rank the lowest digit (so a
// tile more or less moves the key by a power of five), each count capped at 4.
inline int Digit(uint32_t key, int i) { return static_cast<int>(key / kPow5[i] % 5); }

// The splits of `e` with a set, a partial set or the head (dh) added.
uint32_t Shift(uint32_t e, int dh, int dm, int dt) {
    uint32_t out = 0;
    for (int h = 0; h + dh <= 1; ++h)
        for (int m = 0; m < 5; ++m) {
            const uint32_t t1 = e >> (3 * (h * 5 + m)) & 7;
            if (!t1) continue;
            const int field = 3 * ((h + dh) * 5 + (m + dm > 4 ? 4 : m + dm));
            const uint32_t to = t1 + static_cast<uint32_t>(dt) > 5 ? 5 : t1 + static_cast<uint32_t>(dt);
            if (to > (out >> field & 7)) out = (out & ~(7u << field)) | to << field;
        }
    return out;
}

uint32_t Best(uint32_t a, uint32_t b) {
    uint32_t out = 0;
    for (int field = 0; field < 30; field += 3) {
        const uint32_t x = a >> field & 7, y = b >> field & 7;
        out |= (x > y ? x : y) << field;
    }
    return out;
}

uint32_t Entry(uint32_t key, int n, bool runs);

// The lowest rank held is a set's first tile (a triplet or a run), a pair
// (the head or a partial set), a partial set's lower tile, or alone; each
// choice leaves a smaller group whose entry is looked up in turn.
uint32_t Compute(uint32_t key, int n, bool runs) {
    if (key == 0) return kComputed | 1;
    int i = 0;
    while (Digit(key, i) == 0) ++i;
    const int c = Digit(key, i);
    const bool next = runs && i + 1 < n && Digit(key, i + 1) > 0;
    const bool gap = runs && i + 2 < n && Digit(key, i + 2) > 0;
    uint32_t e = Entry(key - kPow5[i], n, runs) & ~kComputed;  // alone
    if (c >= 3) e = Best(e, Shift(Entry(key - 3 * kPow5[i], n, runs), 0, 1, 0));
    if (next && gap) e = Best(e, Shift(Entry(key - kPow5[i] - kPow5[i + 1] - kPow5[i + 2], n, runs), 0, 1, 0));
    if (c >= 2) {
        const uint32_t rest = Entry(key - 2 * kPow5[i], n, runs);
        e = Best(e, Shift(rest, 1, 0, 0));
        e = Best(e, Shift(rest, 0, 0, 1));
    }
    if (next) e = Best(e, Shift(Entry(key - kPow5[i] - kPow5[i + 1], n, runs), 0, 0, 1));
    if (gap) e = Best(e, Shift(Entry(key - kPow5[i] - kPow5[i + 2], n, runs), 0, 0, 1));
    return e | kComputed;
}

// Entries filled as hands first ask for them and kept for the process: a
// suit's patterns of at most 14 tiles sit densely as the rules' suit tables
// lay them out, the honours' 5^7 keys directly.
uint32_t suitEntries[suit_table::layout::kEntryCount];
uint32_t honourEntries[78125];

uint32_t Entry(uint32_t key, int n, bool runs) {
    uint32_t* slot = nullptr;
    if (!runs) {
        slot = &honourEntries[key];
    } else {
        const uint32_t i = suit_table::layout::Index(key);
        if (i < suit_table::layout::kEntryCount) slot = &suitEntries[i];
    }
    if (slot && *slot) return *slot;
    const uint32_t e = Compute(key, n, runs);
    if (slot) *slot = e;
    return e;
}

inline uint32_t GroupEntry(int g, uint32_t key) {
    if (g < 3) {
        const uint32_t i = suit_table::layout::Index(key);
        if (i < suit_table::layout::kEntryCount && suitEntries[i]) return suitEntries[i];
        return Entry(key, 9, true);
    }
    return honourEntries[key] ? honourEntries[key] : Entry(key, 7, false);
}

// A hand read into its four groups: suits 0-2 and the honours 3.
struct Groups {
    uint32_t key[4];
    int32_t tiles;
};

inline int Cap(int32_t c) { return c > 4 ? 4 : c; }

Groups Read(const KindCounts counts) {
    Groups g{};
    for (int s = 0; s < 3; ++s) {
        uint32_t key = 0;
        for (int i = 8; i >= 0; --i) {
            const int32_t c = counts[s * 10 + 1 + i];
            g.tiles += c;
            key = key * 5 + static_cast<uint32_t>(Cap(c));
        }
        g.key[s] = key;
    }
    uint32_t key = 0;
    for (int i = 6; i >= 0; --i) {
        const int32_t c = counts[31 + 2 * i];
        g.tiles += c;
        key = key * 5 + static_cast<uint32_t>(Cap(c));
    }
    g.key[3] = key;
    return g;
}

// The (h, m, t) some groups reach together, m and t capped at the sets
// wanted: for each h and m the most t, -1 when out of reach.
struct Reached {
    int8_t t[2][5];
};

constexpr Reached kNothingYet = {{{0, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}}};

Reached Merge(const Reached& a, uint32_t entry, int32_t sets) {
    Reached r = {{{-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}}};
    for (int field = 0; field < 10; ++field) {
        const int t1 = static_cast<int>(entry >> (3 * field) & 7);
        if (!t1) continue;
        const int hb = field / 5, mb = field % 5, tb = t1 - 1;
        for (int ha = 0; ha + hb <= 1; ++ha)
            for (int ma = 0; ma <= sets; ++ma) {
                const int ta = a.t[ha][ma];
                if (ta < 0) continue;
                const int m = ma + mb < sets ? ma + mb : sets;
                const int t = ta + tb < sets ? ta + tb : sets;
                int8_t& to = r.t[ha + hb][m];
                if (t > to) to = static_cast<int8_t>(t);
            }
    }
    return r;
}

int32_t StandardFrom(const Reached& r, int32_t sets) {
    int32_t best = 2 * sets;
    for (int h = 0; h <= 1; ++h)
        for (int m = 0; m <= sets; ++m) {
            const int t = r.t[h][m];
            if (t < 0) continue;
            const int used = t < sets - m ? t : sets - m;
            const int32_t v = 2 * sets - 2 * m - used - h;
            if (v < best) best = v;
        }
    return best;
}

Reached Reach(const Groups& g, int32_t sets) {
    Reached r = kNothingYet;
    for (int i = 0; i < 4; ++i) r = Merge(r, GroupEntry(i, g.key[i]), sets);
    return r;
}

// As StandardShape, with `sets` sets to make whatever the tiles held: a
// hand short of tiles (some set aside) has fewer singles to build on, and
// each slot without one needs a draw more.
int32_t ShapeWithSets(const KindCounts counts, int32_t sets) {
    const Groups g = Read(counts);
    const int32_t tiles = g.tiles;
    const Reached reach = Reach(g, sets);
    int32_t best = 3 * sets + 2;
    for (int h = 0; h <= 1; ++h)
        for (int m = 0; m <= sets; ++m) {
            const int t = reach.t[h][m];
            if (t < 0) continue;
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
        if (Kind(k.hand[i]) == Kind(code)) {
            k.hand[i] = k.hand[--k.handCount];
            k.hand[k.handCount] = 0;
            return;
        }
}

void See(SeatKnowledge& k, int32_t code) {
    const int32_t kind = Kind(code);
    if (code != 0 && IsKind(kind)) ++k.seen[kind];
}

// A hand asked about one tile more (a draw) or one less (a discard) of
// each kind in turn: such a change touches one group, so the other three
// are merged once per group into a table of the count for each form the
// changed group can take, and seven pairs and thirteen orphans move by the
// one count.
class OneTileApart {
public:
    OneTileApart(const KindCounts counts, int32_t delta, bool closed)
        : counts_(counts), delta_(delta), g_(Read(counts)), sets_(std::min((g_.tiles + delta) / 3, 4)) {
        for (int i = 0; i < 4; ++i) entry_[i] = GroupEntry(i, g_.key[i]);
        special_ = closed && sets_ == 4;
        if (special_)
            for (int32_t k = 1; k < kKindSlots; ++k) {
                if (!IsKind(k) || counts[k] == 0) continue;
                ++kinds_;
                pairs_ += counts[k] >= 2;
                if (IsOrphanKind(k)) orphanKinds_ += 1, orphanPairs_ += counts[k] >= 2;
            }
    }

    // TilesFromWin of the counts with kind k moved by the delta (k a kind,
    // held when the delta takes one away).
    int32_t Ask(int32_t k) {
        const int grp = k < 30 ? k / 10 : 3;
        const int rank = k < 30 ? k % 10 - 1 : (k - 31) / 2;
        if (!ready_[grp]) Prepare(grp);
        const int32_t c = counts_[k];
        uint32_t key = g_.key[grp];
        if (delta_ > 0 && c < 4) key += kPow5[rank];
        if (delta_ < 0 && c <= 4) key -= kPow5[rank];
        const uint32_t e = GroupEntry(grp, key);
        int32_t d = 2 * sets_;
        for (int field = 0; field < 10; ++field) {
            const int t1 = static_cast<int>(e >> (3 * field) & 7);
            if (!t1) continue;
            int8_t& cell = count_[grp][field][t1 - 1];
            if (cell < 0) cell = Count(grp, field, t1 - 1);
            if (cell < d) d = cell;
        }
        if (special_) {
            // Kinds, pairs, orphan kinds and orphan pairs once k has moved.
            const int32_t c2 = c + delta_;
            const int32_t kinds = kinds_ - (c > 0) + (c2 > 0), pairs = pairs_ - (c >= 2) + (c2 >= 2);
            const int32_t p = 6 - pairs + (kinds < 7 ? 7 - kinds : 0);
            if (p < d) d = p;
            int32_t orphanKinds = orphanKinds_, orphanPairs = orphanPairs_;
            if (IsOrphanKind(k)) orphanKinds += (c2 > 0) - (c > 0), orphanPairs += (c2 >= 2) - (c >= 2);
            const int32_t o = 13 - orphanKinds - (orphanPairs > 0 ? 1 : 0);
            if (o < d) d = o;
        }
        return d;
    }

private:
    void Prepare(int grp) {
        Reached others = kNothingYet;
        for (int i = 0; i < 4; ++i)
            if (i != grp) others = Merge(others, entry_[i], sets_);
        others_[grp] = others;
        std::memset(count_[grp], -1, sizeof count_[grp]);
        ready_[grp] = true;
    }

    // The count with the changed group in form (h, m) of `field` and t.
    int8_t Count(int grp, int field, int tb) const {
        const Reached& others = others_[grp];
        const int s = sets_, hb = field / 5, mb = field % 5;
        int32_t best = 2 * s;
        for (int ha = 0; ha + hb <= 1; ++ha)
            for (int ma = 0; ma <= s; ++ma) {
                const int ta = others.t[ha][ma];
                if (ta < 0) continue;
                const int m = ma + mb < s ? ma + mb : s;
                const int t = ta + tb < s ? ta + tb : s;
                const int used = t < s - m ? t : s - m;
                const int32_t v = 2 * s - 2 * m - used - ha - hb;
                if (v < best) best = v;
            }
        return static_cast<int8_t>(best);
    }

    const int32_t* counts_;
    int32_t delta_;
    Groups g_;
    int32_t sets_;
    uint32_t entry_[4];
    bool ready_[4] = {};
    Reached others_[4];
    int8_t count_[4][10][5];  // by the changed group's form (h, m) and t; -1 not yet counted
    bool special_ = false;
    int32_t pairs_ = 0, kinds_ = 0, orphanKinds_ = 0, orphanPairs_ = 0;
};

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
    OneTileApart drawn(counts, 1, closed);
    for (int32_t k = 1; k < kKindSlots; ++k) {
        if (!IsKind(k) || seen[k] >= 4) continue;
        if (!near[k] && !(closed && IsOrphanKind(k))) continue;
        const int32_t d = drawn.Ask(k);
        if (d < now) n += 4 - seen[k];
    }
    return n;
}

int32_t TilesFromWin(const KindCounts counts, bool closed) {
    const Groups g = Read(counts);
    const int32_t sets = std::min(g.tiles / 3, 4);
    int32_t best = StandardFrom(Reach(g, sets), sets);
    if (closed && sets == 4) {
        const int32_t p = SevenPairs(counts), o = ThirteenOrphans(counts);
        if (p < best) best = p;
        if (o < best) best = o;
    }
    return best;
}

void TilesFromWinEach(const KindCounts counts, bool closed, int32_t out[kKindSlots]) {
    OneTileApart thrown(counts, -1, closed);
    for (int32_t k = 1; k < kKindSlots; ++k)
        if (counts[k] > 0) out[k] = IsKind(k) ? thrown.Ask(k) : TilesFromWin(counts, closed);
}

void ForgetGroupShapes() {
    std::memset(suitEntries, 0, sizeof suitEntries);
    std::memset(honourEntries, 0, sizeof honourEntries);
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
    for (int32_t i = 0; i < handCount; ++i) ++out[Kind(hand[i])];
}

int32_t ChooseDiscard(const SeatKnowledge& k, bool onlyTenpai) {
    KindCounts counts;
    k.Counts(counts);
    int32_t after[kKindSlots];
    TilesFromWinEach(counts, k.closed, after);
    struct Choice {
        int32_t kind = 0, tiles = 99, improvers = -1, rank = -1;
    } best;
    for (int32_t kind = 1; kind < kKindSlots; ++kind) {
        if (!IsKind(kind) || counts[kind] == 0) continue;
        --counts[kind];
        Choice c;
        c.kind = kind;
        c.tiles = after[kind];
        if (!onlyTenpai || c.tiles == 0) {
            c.improvers = Improvers(counts, k.seen, c.tiles, k.closed);
            // Among equals: the tile just drawn, then honours, then terminals.
            c.rank = Kind(k.drawn) == kind ? 3 : kind > 30 ? 2 : IsOrphanKind(kind) ? 1 : 0;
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
        if (Kind(k.hand[i]) == best.kind) red = k.hand[i];
    }
    return red;
}
