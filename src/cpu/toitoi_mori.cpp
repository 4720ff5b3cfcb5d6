// 谷口's and 森下's discards: one deal-start analysis, one scheme. Strike out
// what forms sets and pairs, weight what is left per kind, throw the kind
// with the largest remaining weight. 谷口 keeps it simple; 森下 also reads how
// many completing tiles are gone, counts the face-down dead wall as gone and
// guards against riichi and four-meld hands.
#include <algorithm>

#include "cpu/cpu_mastar.h"
#include "cpu/evaluation.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/random.h"

namespace {

// 森下's factor for a single k beside k + 1 with k + 2 missing, by the gone
// copies of k + 2 (row) and of k itself (column, 3 or more together); 0
// throws k at once.
constexpr double kTwoInARow[5][4] = {
    {1.0, 1.0, 1.0, 1.0},
    {1.0, 1.0, 1.0, 1.5},
    {1.0, 1.0, 1.5, 2.0},
    {1.0, 1.5, 2.0, 2.5},
    {1.5, 2.0, 2.5, 0.0},
};

bool IsSimple(int k) { return k > 0 && k < 44 && IsChunchanPai(k); }

void BaseWeights(int seat, double* w) {
    const int ownKind = 31 + 2 * seatState[seat].seatWind;
    for (int k = 0; k < 44; ++k) {
        if (k < 30) w[k] = (k % 10 == 1 || k % 10 == 9) ? 1.5 : 1.0;
        else if (k == ownKind) w[k] = 2.5;
        else if (k < 38) w[k] = 3.0;
        else w[k] = 2.0;
    }
}

// The mode both characters choose from the hand at the deal start.
int ChooseMode(int seat) {
    CountSeatPai(seat);
    int n[46] = {};
    std::copy(SeatPaiCount[seat], SeatPaiCount[seat] + 44, n);
    int t = 0;
    for (int k = 1; k < 44; ++k)
        if (n[k] >= 3 && IsSimple(k)) {
            t += 3;
            n[k] -= 3;
        }
    for (int k = 1; k <= 29; ++k)
        while (n[k] >= 1 && n[k + 1] >= 1 && n[k + 2] >= 1 && IsSimple(k) && IsSimple(k + 1) && IsSimple(k + 2)) {
            --n[k], --n[k + 1], --n[k + 2];
            t += 3;
        }
    for (int k = 1; k < 44; ++k)
        if (n[k] == 2 && IsSimple(k)) {
            t += 2;
            break;
        }
    if (t > 9) return optionRecord.Kuitan ? 4 : 3;

    const int32_t* h = SeatPaiCount[seat];
    int pairs = 0;
    for (int k = 1; k < 44; ++k) pairs += h[k] == 2 ? 1 : 0;
    if (pairs > 4 && fuuroView[seat].meldCount == 0) return 1;
    int triplets = 0;
    for (int k = 1; k < 44; ++k) {
        if (h[k] != 3) continue;
        if (seatState[seat].seatWind == 0 && GetYakuhaiHan(seat, k) > 0) return 5;
        ++triplets;
    }
    return pairs <= 2 && triplets <= 1 ? 0 : 2;
}

bool AllSimples(int mode) { return mode == 3 || mode == 4; }

// The lowest held kind that is not a simple, or 0.
int LowestNonSimple(const int32_t* h) {
    for (int k = 1; k < 44; ++k)
        if (h[k] > 0 && !IsSimple(k)) return k;
    return 0;
}

// The highest v over kinds 1-43 (only held kinds when held is given); ties
// to the higher kind.
int Highest(const double* v, const int32_t* held) {
    int best = 0;
    for (int k = 1; k < 44; ++k) {
        if (held && held[k] == 0) continue;
        if (best == 0 || v[k] >= v[best]) best = k;
    }
    return best;
}

int SlotOf(int seat, int kind) {
    const int slot = kind > 0 ? GetTehaiPaiTypePos(seat, kind, 1) : kNone;
    return slot >= 0 && slot < tehai[seat].count ? slot : -1;
}

// Triplets struck out of R: in the seven-pairs plan the first one held is
// thrown at once (its slot returned); a dealer's value triplet turns the
// plan to mode 5. -1 when nothing is thrown.
int StrikeTriplets(int seat, int& mode, int* R) {
    for (int k = 1; k < 44; ++k) {
        if (R[k] < 3) continue;
        if (mode == 1) {
            const int slot = SlotOf(seat, k);
            if (slot >= 0) return slot;
        }
        R[k] -= 3;
        if (seatState[seat].seatWind == 0 && GetYakuhaiHan(seat, k) > 0) mode = 5;
    }
    return -1;
}

// The seats in riichi or with four melds, in turn order from the seat.
int Threats(int seat, int* threats) {
    int n = 0;
    for (int d = 1; d <= 3; ++d) {
        const int s = (seat + d) % 4;
        if (seatState[s].isRiichi || fuuroView[s].meldCount >= 4) threats[n++] = s;
    }
    return n;
}

// 森下's guard: a safe kind goes first, a dangerous one is held back.
void Guard(double& w, int k, const int* threats, int n) {
    int danger = 0;
    for (int i = 0; i < n; ++i) danger += GetPaiDanger(threats[i], k);
    if (danger == 0) w = 1000.0;
    else if (danger >= 10 * n) w /= 5.0;
}

}  // namespace

void CPU_TOITOI_KUN::StartDeal() {
    if (seat >= 0 && seat <= 3) mode = ChooseMode(seat);
}

void CPU_MORI_MISA::StartDeal() {
    if (seat >= 0 && seat <= 3) mode = ChooseMode(seat);
}

int CPU_TOITOI_KUN::SelectSutehai() {
    const int slot = ChooseSutehai();
    return Strong() ? PushOrFold(KeepShape(slot)) : slot;
}

int CPU_TOITOI_KUN::ChooseSutehai() {
    if (seat < 0 || seat > 3) return CPU_MASTAR::SelectSutehai();
    const int count = tehai[seat].count;
    if (mode == 0) mode = ChooseMode(seat);
    CountVisiblePai();
    CountSeatPai(seat);
    const int32_t* H = SeatPaiCount[seat];
    int pairs = 0;
    for (int k = 1; k < 44; ++k) pairs += H[k] == 2 ? 1 : 0;
    if (pairs > 4) mode = 1;  // melds or not
    int slot = -1;
    if (AllSimples(mode) && (slot = SlotOf(seat, LowestNonSimple(H))) >= 0) return slot;

    double w[44];
    BaseWeights(seat, w);
    int R[46] = {};
    std::copy(H, H + 44, R);
    if ((slot = StrikeTriplets(seat, mode, R)) >= 0) return slot;
    if (mode == 0 || mode == 3 || mode == 4 || mode == 5)
        for (int k = 1; k <= 30; ++k)
            while (R[k] > 0 && R[k + 1] > 0 && R[k + 2] > 0 &&
                   (!AllSimples(mode) || (IsSimple(k) && IsSimple(k + 1) && IsSimple(k + 2))))
                --R[k], --R[k + 1], --R[k + 2];
    for (int k = 1; k < 44; ++k)
        if (R[k] == 2 && (!AllSimples(mode) || IsSimple(k))) R[k] = 0;
    if (mode == 1 || mode == 2)
        for (int k = 1; k < 44; ++k) {
            if (R[k] != 1) continue;
            const int32_t seen = VisibleCount[k];
            if (seen >= 3 && (slot = SlotOf(seat, k)) >= 0) return slot;
            if (seen == 2) w[k] *= 2.5;
            else if (seen == 1) w[k] *= 1.5;
        }
    double v[44] = {};
    for (int k = 1; k < 44; ++k) v[k] = R[k] * w[k];
    if ((slot = SlotOf(seat, Highest(v, nullptr))) >= 0) return slot;
    // Everything placed and no red dragon held: any tile will do.
    return count > 0 ? GameRandomInt(count - 1) : CPU_MASTAR::SelectSutehai();
}

int CPU_MORI_MISA::SelectSutehai() {
    const int slot = ChooseSutehai();
    return Strong() ? PushOrFold(KeepShape(slot)) : slot;
}

int CPU_MORI_MISA::ChooseSutehai() {
    if (seat < 0 || seat > 3) return CPU_MASTAR::SelectSutehai();
    CountVisiblePai();
    CountSeatPai(seat);
    if (!Strong()) AddHiddenWanpai();  // playing strong she counts only what she sees
    const int32_t* K = VisibleCount;
    const int32_t* H = SeatPaiCount[seat];
    int slot = -1;
    if (AllSimples(mode) && (slot = SlotOf(seat, LowestNonSimple(H))) >= 0) return slot;

    double w[44];
    BaseWeights(seat, w);
    int R[46] = {};
    std::copy(H, H + 44, R);
    if ((slot = StrikeTriplets(seat, mode, R)) >= 0) return slot;
    auto gone = [&](int k) { return k < 44 ? K[k] : 0; };
    if (mode == 0 || mode == 3 || mode == 4 || mode == 5)
        for (int k = 1; k <= 30; ++k) {
            if (R[k] == 0) continue;
            if (R[k + 1] == 0) {
                if (R[k] != 1) continue;
                const int right = gone(k + 1);
                if (right >= 4 && (slot = SlotOf(seat, k)) >= 0) return slot;
                w[k] *= right == 3 ? 2.5 : right == 2 ? 2.0 : right == 1 ? 1.5 : 1.0;
                continue;
            }
            if (R[k + 2] == 0) {
                if (R[k] != 1) continue;
                const int third = gone(k + 2);
                // Under all simples a gone third tile off the simples only
                // counts for the one-copy row.
                if (third >= 2 && AllSimples(mode) && !IsSimple(k + 2)) continue;
                const double f = kTwoInARow[std::min(third, 4)][std::min(gone(k), 3)];
                if (f == 0.0 && (slot = SlotOf(seat, k)) >= 0) return slot;
                if (f > 0.0) w[k] *= f;
                continue;
            }
            // A run, extended as far as it goes, counts as used.
            --R[k], --R[k + 1], --R[k + 2];
            for (int j = k + 3; j <= k + 8 && R[j] > 0; ++j) --R[j];
            --k;
        }
    for (int k = 1; k < 44; ++k)
        if (R[k] == 2 && (!AllSimples(mode) || IsSimple(k))) R[k] = 0;

    int threats[3];
    const int threatCount = Threats(seat, threats);
    if (threatCount > 0)
        for (int k = 1; k < 44; ++k)
            if (R[k] > 0) Guard(w[k], k, threats, threatCount);
    double v[44] = {};
    for (int k = 1; k < 44; ++k) v[k] = R[k] * w[k];
    if ((slot = SlotOf(seat, Highest(v, nullptr))) >= 0) return slot;

    for (int k = 1; k < 44; ++k) {
        if (H[k] == 0) continue;
        Guard(w[k], k, threats, threatCount);
        v[k] = w[k];
    }
    slot = SlotOf(seat, Highest(v, H));
    return slot >= 0 ? slot : CPU_MASTAR::SelectSutehai();
}
