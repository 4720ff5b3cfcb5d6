// Splitting a complete hand into sets: the greedy order that CheckAgari
// found, then (for hands no greedy order splits) a full search; regrouping
// of identical runs into triplets; melds appended; records sorted. Then the
// wait classification of the winning tile.
#include "rules/agari_mentsu.h"

#include <cstring>
#include <initializer_list>

#include "rules/error_text.h"
#include "rules/hand.h"
#include "rules/shapes.h"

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

// One greedy attempt from pair choice `start`; returns the leftover.
int32_t GreedySplit(const RulesContext& cx, int32_t start, int32_t shape, KindSplit& s) {
    int32_t w[44];
    std::memcpy(w, cx.TehaiCount, sizeof w);
    s = KindSplit{};
    for (int32_t k = start; k <= 43; ++k)
        if (w[k] >= 2) { w[k] -= 2; s.pairKind = k; break; }
    auto add = [&s](int32_t setKind, int32_t first) { s.Add(setKind, first); };
    if (shape == kShapeTripletsFirst) {
        shapes::RemoveTriplets(w, add);
        shapes::RemoveRuns(w, add);
    } else {
        shapes::RemoveRuns(w, add);
        shapes::RemoveTriplets(w, add);
    }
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
bool FullSearchSplit(const RulesContext& cx, KindSplit& s) {
    for (int32_t p = 1; p <= 43; ++p) {
        if (cx.TehaiCount[p] < 2) continue;
        int32_t w[44];
        std::memcpy(w, cx.TehaiCount, sizeof w);
        w[p] -= 2;
        s = KindSplit{};
        s.pairKind = p;
        if (SearchSets(w, s)) return true;
    }
    return false;
}

bool IsConcealedRun(const Mentsu& m) { return m.openState == kConcealed && m.setKind == kSetRun; }

// A triplet completed by the discard counts as open.
int32_t TripletOpenState(const RulesContext& cx, int32_t kind, WinKind winType) {
    bool byDiscard = winType == WinKind::Ron || winType == WinKind::Chankan;
    return byDiscard && kind == Kind(cx.AgariTehai[13]) ? kOpen : kConcealed;
}

// Three identical concealed runs become three triplets; a pair p with the
// runs p and (p+1) twice becomes three triplets and the pair p+3.
void Regroup(const RulesContext& cx, Mentsu* sets, int n, int32_t* janto, WinKind winType) {
    for (int i = 0; i <= 1 && i + 2 < n; ++i) {
        Mentsu* m = sets + i;
        if (!IsConcealedRun(m[0]) || !IsConcealedRun(m[1]) || !IsConcealedRun(m[2])) continue;
        int32_t a = Kind(m[0].tile[0]);
        if (Kind(m[1].tile[0]) != a || Kind(m[2].tile[0]) != a) continue;
        Mentsu t[3];
        for (int j = 0; j < 3; ++j)
            t[j] = Mentsu{TripletOpenState(cx, a + j, winType), kSetTriplet, {m[0].tile[j], m[1].tile[j], m[2].tile[j]}};
        for (int j = 0; j < 3; ++j) m[j] = t[j];
        return;
    }
    int32_t p = Kind(janto[0]);
    for (int i = 0; i <= 1 && i + 2 < n; ++i) {
        Mentsu* m = sets + i;
        if (!IsConcealedRun(m[0]) || !IsConcealedRun(m[1]) || !IsConcealedRun(m[2])) continue;
        if (Kind(m[0].tile[0]) != p || Kind(m[1].tile[0]) != p + 1 || Kind(m[2].tile[0]) != p + 1) continue;
        Mentsu t0{TripletOpenState(cx, p, winType), kSetTriplet, {janto[0], janto[1], m[0].tile[0]}};
        Mentsu t1{TripletOpenState(cx, p + 1, winType), kSetTriplet, {m[0].tile[1], m[1].tile[0], m[2].tile[0]}};
        Mentsu t2{TripletOpenState(cx, p + 2, winType), kSetTriplet, {m[0].tile[2], m[1].tile[1], m[2].tile[1]}};
        janto[0] = m[1].tile[2];
        janto[1] = m[2].tile[2];
        m[0] = t0;
        m[1] = t1;
        m[2] = t2;
        return;
    }
}

}  // namespace

void MakeMentsuList(RulesContext& cx) {
    const WinKind winType = cx.Question.kind;
    CopyPaiCount(cx.WorkCount, cx.TehaiCount);
    const int32_t shape = cx.AgariShape == kShapeTripletsFirst ? kShapeTripletsFirst : kShapeRunsFirst;
    KindSplit s;
    bool found = false;
    for (int32_t start = 0;;) {
        if (GreedySplit(cx, start, shape, s) == 0) { found = true; break; }
        if (s.pairKind >= 44) break;
        start = s.pairKind + 1;
    }
    if (!found) {
        KindSplit full;
        if (FullSearchSplit(cx, full)) s = full;
        else SetErrorText("OVER 43");
    }
    // Codes: pair first, then sets in the order found; a position takes a
    // red code while an unassigned red copy of its kind remains.
    int32_t redLeft[44] = {};
    for (int32_t k : {5, 15, 25}) redLeft[k] = cx.TehaiCount[k + 64];
    auto code = [&](int32_t kind) {
        if (kind > 0 && kind < 44 && redLeft[kind] > 0) { --redLeft[kind]; return kind + 64; }
        return kind;
    };
    int32_t janto[2] = {0, 0};
    if (s.pairKind < 44) { janto[0] = code(s.pairKind); janto[1] = code(s.pairKind); }
    int32_t meldCount = cx.Question.meldCount;
    if (meldCount < 0) meldCount = 0;
    if (meldCount > 4) meldCount = 4;
    int n = s.n < 4 - meldCount ? s.n : 4 - meldCount;
    Mentsu sets[4] = {};
    for (int i = 0; i < n; ++i) {
        int32_t k = s.setFirst[i];
        if (s.setKind[i] == kSetRun) {
            int32_t a = code(k), b = code(k + 1), c = code(k + 2);
            sets[i] = Mentsu{kConcealed, kSetRun, {a, b, c}};
        } else {
            int32_t a = code(k), b = code(k), c = code(k);
            sets[i] = Mentsu{TripletOpenState(cx, k, winType), kSetTriplet, {a, b, c}};
        }
    }
    Regroup(cx, sets, n, janto, winType);
    for (int i = 0; i < meldCount; ++i) sets[n + i] = cx.Question.melds[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 3; j > i; --j)
            if (Kind(sets[i].tile[0]) > Kind(sets[j].tile[0])) {
                Mentsu t = sets[i];
                sets[i] = sets[j];
                sets[j] = t;
            }
    std::memcpy(cx.AgariMentsu, sets, sizeof sets);
    cx.AgariJanto[0] = janto[0];
    cx.AgariJanto[1] = janto[1];
}

int32_t GetMachiType(RulesContext& cx) {
    cx.AgariPaiCopy = cx.AgariTehai[13];
    if (cx.AgariShape == kShapeKokushi || cx.AgariShape == kShapeChiitoi || cx.ShiisanPuutaaFlag) return kMachiTanki;
    const int32_t w = Kind(cx.AgariPaiCopy);
    const int32_t rank = w % 10;
    const Mentsu* m = cx.AgariMentsu;
    auto first = [&](int i) { return Kind(m[i].tile[0]); };
    auto last = [&](int i) { return Kind(m[i].tile[2]); };
    auto otherRun = [&](int skip, bool starting) {
        for (int i = 0; i < 4; ++i)
            if (i != skip && IsConcealedRun(m[i]) && (starting ? first(i) : last(i)) == w) return true;
        return false;
    };
    if (w == Kind(cx.AgariJanto[0])) {
        if (w > 30) return kMachiTanki;
        if (otherRun(-1, true) || otherRun(-1, false)) return kMachiRyanmen;
        for (int i = 0; i < 3; ++i)
            if (IsConcealedRun(m[i]) && IsConcealedRun(m[i + 1]) && last(i) == w + 3 && last(i + 1) == w + 3)
                return kMachiRyanmen;
        return kMachiTanki;
    }
    for (int i = 0; i < 4; ++i)
        if (m[i].openState == kConcealed && m[i].setKind == kSetTriplet && first(i) == w) return kMachiShanpon;
    for (int i = 0; i < 4; ++i) {
        if (!IsConcealedRun(m[i]) || Kind(m[i].tile[1]) != w) continue;
        if ((otherRun(i, true) && rank < 7) || (otherRun(i, false) && rank > 3)) return kMachiRyanmen;
        return kMachiKanchan;
    }
    for (int i = 0; i < 4; ++i) {
        if (!IsConcealedRun(m[i])) continue;
        if (rank <= 3 && last(i) == w) return otherRun(i, true) ? kMachiRyanmen : kMachiPenchan;
        if (rank >= 7 && first(i) == w) return otherRun(i, false) ? kMachiRyanmen : kMachiPenchan;
        if (first(i) == w || last(i) == w) return kMachiRyanmen;
    }
    return kMachiShanpon;
}
