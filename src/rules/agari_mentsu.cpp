// Splitting a complete hand into sets: the greedy order that CheckAgari
// found, then (for hands no greedy order splits) a full search; regrouping
// of identical runs into triplets; melds appended; records sorted. Then the
// wait classification of the winning tile.
#include "rules/agari_mentsu.h"

#include <cstring>
#include <initializer_list>

#include "rules/error_text.h"
#include "rules/hand.h"

namespace {

// Sets by kind as removal finds them; codes are assigned afterwards.
struct KindSplit {
    int32_t pairKind = 44;
    int32_t setKind[8];   // 1 run (first kind given), 2 triplet
    int32_t setFirst[8];
    int n = 0;
    void Add(int32_t kind, int32_t first) {
        if (n < 8) { setKind[n] = kind; setFirst[n] = first; ++n; }
    }
};

void RemoveRuns(int32_t* w, KindSplit& s) {
    for (int32_t k = 1; k <= 29; ++k)
        while (w[k] >= 1 && w[k + 1] >= 1 && w[k + 2] >= 1) {
            --w[k]; --w[k + 1]; --w[k + 2];
            s.Add(1, k);
        }
}

void RemoveTriplets(int32_t* w, KindSplit& s) {
    for (int32_t k = 1; k <= 43; ++k)
        if (w[k] >= 3) {
            w[k] -= 3;
            s.Add(2, k);
        }
}

// One greedy attempt from pair choice `start`; returns the leftover.
int32_t GreedySplit(int32_t start, int32_t shape, KindSplit& s) {
    int32_t w[44];
    std::memcpy(w, TehaiCount, sizeof w);
    s = KindSplit{};
    for (int32_t k = start; k <= 43; ++k)
        if (w[k] >= 2) { w[k] -= 2; s.pairKind = k; break; }
    if (shape == 2) { RemoveTriplets(w, s); RemoveRuns(w, s); }
    else { RemoveRuns(w, s); RemoveTriplets(w, s); }
    int32_t left = 0;
    for (int k = 1; k <= 43; ++k) left += w[k];
    return left;
}

bool SearchSets(int32_t* w, KindSplit& s) {
    int32_t k = 1;
    while (k <= 43 && w[k] == 0) ++k;
    if (k > 43) return true;
    if (w[k] < 0) return false;
    if (k < 30 && k % 10 <= 7 && w[k + 1] > 0 && w[k + 2] > 0) {
        --w[k]; --w[k + 1]; --w[k + 2];
        s.Add(1, k);
        if (SearchSets(w, s)) return true;
        --s.n;
        ++w[k]; ++w[k + 1]; ++w[k + 2];
    }
    if (w[k] >= 3) {
        w[k] -= 3;
        s.Add(2, k);
        if (SearchSets(w, s)) return true;
        --s.n;
        w[k] += 3;
    }
    return false;
}

// Every split the greedy orders miss: pairs ascending, the lowest tile
// opening a run before a triplet.
bool FullSearchSplit(KindSplit& s) {
    for (int32_t p = 1; p <= 43; ++p) {
        if (TehaiCount[p] < 2) continue;
        int32_t w[44];
        std::memcpy(w, TehaiCount, sizeof w);
        w[p] -= 2;
        s = KindSplit{};
        s.pairKind = p;
        if (SearchSets(w, s)) return true;
    }
    return false;
}

bool IsConcealedRun(const Mentsu& m) { return m.openState == 1 && m.setKind == 1; }

int32_t TripletOpenState(int32_t kind, int32_t winType) {
    bool byDiscard = winType == kRon || winType == kChankan;
    return byDiscard && kind == Kind(AgariTehai[13]) ? 2 : 1;
}

// Three identical concealed runs become three triplets; a pair p with the
// runs p and (p+1) twice becomes three triplets and the pair p+3.
void Regroup(Mentsu* sets, int n, int32_t* janto, int32_t winType) {
    for (int i = 0; i <= 1 && i + 2 < n; ++i) {
        Mentsu* m = sets + i;
        if (!IsConcealedRun(m[0]) || !IsConcealedRun(m[1]) || !IsConcealedRun(m[2])) continue;
        int32_t a = Kind(m[0].tile[0]);
        if (Kind(m[1].tile[0]) != a || Kind(m[2].tile[0]) != a) continue;
        Mentsu t[3];
        for (int j = 0; j < 3; ++j)
            t[j] = Mentsu{TripletOpenState(a + j, winType), 2, {m[0].tile[j], m[1].tile[j], m[2].tile[j]}};
        for (int j = 0; j < 3; ++j) m[j] = t[j];
        return;
    }
    int32_t p = Kind(janto[0]);
    for (int i = 0; i <= 1 && i + 2 < n; ++i) {
        Mentsu* m = sets + i;
        if (!IsConcealedRun(m[0]) || !IsConcealedRun(m[1]) || !IsConcealedRun(m[2])) continue;
        if (Kind(m[0].tile[0]) != p || Kind(m[1].tile[0]) != p + 1 || Kind(m[2].tile[0]) != p + 1) continue;
        Mentsu t0{TripletOpenState(p, winType), 2, {janto[0], janto[1], m[0].tile[0]}};
        Mentsu t1{TripletOpenState(p + 1, winType), 2, {m[0].tile[1], m[1].tile[0], m[2].tile[0]}};
        Mentsu t2{TripletOpenState(p + 2, winType), 2, {m[0].tile[2], m[1].tile[1], m[2].tile[1]}};
        janto[0] = m[1].tile[2];
        janto[1] = m[2].tile[2];
        m[0] = t0;
        m[1] = t1;
        m[2] = t2;
        return;
    }
}

}  // namespace

void MakeMentsuList(int32_t seat, int32_t winType) {
    CopyPaiCount(WorkCount, TehaiCount);
    int32_t shape = AgariShape == 2 ? 2 : 1;
    KindSplit s;
    bool found = false;
    for (int32_t start = 0;;) {
        if (GreedySplit(start, shape, s) == 0) { found = true; break; }
        if (s.pairKind >= 44) break;
        start = s.pairKind + 1;
    }
    if (!found) {
        KindSplit full;
        if (FullSearchSplit(full)) s = full;
        else SetErrorText("OVER 43");
    }
    // Codes: pair first, then sets in the order found; a position takes a
    // red code while an unassigned red copy of its kind remains.
    int32_t redLeft[44] = {};
    for (int32_t k : {5, 15, 25}) redLeft[k] = TehaiCount[k + 64];
    auto code = [&](int32_t kind) {
        if (kind > 0 && kind < 44 && redLeft[kind] > 0) { --redLeft[kind]; return kind + 64; }
        return kind;
    };
    int32_t janto[2] = {0, 0};
    if (s.pairKind < 44) { janto[0] = code(s.pairKind); janto[1] = code(s.pairKind); }
    int32_t meldCount = fuuroView[seat].meldCount;
    if (meldCount < 0) meldCount = 0;
    if (meldCount > 4) meldCount = 4;
    int n = s.n < 4 - meldCount ? s.n : 4 - meldCount;
    Mentsu sets[4] = {};
    for (int i = 0; i < n; ++i) {
        int32_t k = s.setFirst[i];
        if (s.setKind[i] == 1) {
            int32_t a = code(k), b = code(k + 1), c = code(k + 2);
            sets[i] = Mentsu{1, 1, {a, b, c}};
        } else {
            int32_t a = code(k), b = code(k), c = code(k);
            sets[i] = Mentsu{TripletOpenState(k, winType), 2, {a, b, c}};
        }
    }
    Regroup(sets, n, janto, winType);
    for (int i = 0; i < meldCount; ++i) sets[n + i] = mentsuList[seat][i];
    for (int i = 0; i < 3; ++i)
        for (int j = 3; j > i; --j)
            if (Kind(sets[i].tile[0]) > Kind(sets[j].tile[0])) {
                Mentsu t = sets[i];
                sets[i] = sets[j];
                sets[j] = t;
            }
    std::memcpy(AgariMentsu, sets, sizeof sets);
    AgariJanto[0] = janto[0];
    AgariJanto[1] = janto[1];
}

int32_t GetMachiType() {
    AgariPaiCopy = AgariTehai[13];
    if (AgariShape == 3 || AgariShape == 4 || ShiisanPuutaaFlag) return 1;
    const int32_t w = Kind(AgariPaiCopy);
    const int32_t rank = w % 10;
    const Mentsu* m = AgariMentsu;
    auto first = [&](int i) { return Kind(m[i].tile[0]); };
    auto last = [&](int i) { return Kind(m[i].tile[2]); };
    auto otherRun = [&](int skip, bool starting) {
        for (int i = 0; i < 4; ++i)
            if (i != skip && IsConcealedRun(m[i]) && (starting ? first(i) : last(i)) == w) return true;
        return false;
    };
    if (w == Kind(AgariJanto[0])) {
        if (w > 30) return 1;
        if (otherRun(-1, true) || otherRun(-1, false)) return 2;
        for (int i = 0; i < 3; ++i)
            if (IsConcealedRun(m[i]) && IsConcealedRun(m[i + 1]) && last(i) == w + 3 && last(i + 1) == w + 3)
                return 2;
        return 1;
    }
    for (int i = 0; i < 4; ++i)
        if (m[i].openState == 1 && m[i].setKind == 2 && first(i) == w) return 5;
    for (int i = 0; i < 4; ++i) {
        if (!IsConcealedRun(m[i]) || Kind(m[i].tile[1]) != w) continue;
        if ((otherRun(i, true) && rank < 7) || (otherRun(i, false) && rank > 3)) return 2;
        return 4;
    }
    for (int i = 0; i < 4; ++i) {
        if (m[i].openState != 1 || m[i].setKind != 1) continue;
        if (rank <= 3 && last(i) == w) return otherRun(i, true) ? 2 : 3;
        if (rank >= 7 && first(i) == w) return otherRun(i, false) ? 2 : 3;
        if (first(i) == w || last(i) == w) return 2;
    }
    return 5;
}
