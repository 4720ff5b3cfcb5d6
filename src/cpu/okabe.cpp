// 岡部's discards: every kind of his hand valued by how useless it is around
// a base of 1000, the least useful thrown; when nothing stands out, a
// defensive valuation against the seats in riichi or with four melds. At
// the standard strength he reads the other hands (unless they are shown face
// up anyway): never throws a kind someone waits on, and counts their tiles as
// seen; playing strong he knows only what a person at the table sees.
#include "cpu/cpu_mastar.h"
#include "cpu/evaluation.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/hand.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/settlement.h"

namespace {

constexpr double kBase = 1000.0;

bool IsHonour(int k) { return k > 30; }

// What an isolated single adds, by the copies known outside his hand.
double IsolatedBonus(int seat, int k, int outside) {
    if (outside == 3) return 100.0;
    if (!IsHonour(k)) return outside == 2 ? 50.0 : outside == 1 ? 10.0 : 5.0;
    const bool value = GetYakuhaiHan(seat, k) > 0;
    if (outside == 2) return 100.0;
    if (outside == 1) return value ? 60.0 : 110.0;
    return value ? 25.0 : 55.0;
}

// The kind with the highest value among kinds 1-43 (all of them, or only
// those held); ties to the higher kind.
int Highest(const double* v, const int* held) {
    int best = 0;
    for (int k = 1; k < 44; ++k) {
        if (held && held[k] == 0) continue;
        if (best == 0 || v[k] >= v[best]) best = k;
    }
    return best;
}

}  // namespace

void CPU_OKABE::StartDeal() {
    if (seat < 0 || seat > 3) return;
    CountSeatPai(seat);
    const int32_t* h = SeatPaiCount[seat];
    int pairs = 0;
    for (int k = 1; k < 44; ++k) pairs += h[k] >= 2 ? 1 : 0;
    if (pairs > 4 && fuuroView[seat].meldCount == 0) {
        mode = 1;
        return;
    }
    const bool leading = seatState[seat].seatWind == 0 || RankOfSeat(seat) == 0;
    int triplets = 0;
    for (int k = 1; k < 44; ++k) {
        if (h[k] < 3) continue;
        if (leading && GetYakuhaiHan(seat, k) > 0) {
            mode = 5;
            return;
        }
        ++triplets;
    }
    mode = pairs <= 3 && triplets <= 2 ? 0 : 2;
}

int CPU_OKABE::SelectSutehai() {
    const int slot = ChooseSutehai();
    return Strong() ? PushOrFold(KeepShape(slot)) : slot;
}

int CPU_OKABE::ChooseSutehai() {
    if (seat < 0 || seat > 3) return CPU_MASTAR::SelectSutehai();
    CountVisiblePai();
    int32_t K[44];
    for (int k = 0; k < 44; ++k) K[k] = VisibleCount[k];
    double V[44];
    for (double& v : V) v = kBase;
    CountSeatPai(seat);
    int H[44];
    for (int k = 0; k < 44; ++k) H[k] = SeatPaiCount[seat][k];

    if (!optionRecord.ShowComHands && !Strong()) {
        RulesContext look;  // their waits on a scratch context, never the deal's
        for (int s = 0; s < 4; ++s) {
            if (s == seat) continue;
            SetTehaiCount(look, s, 0);
            uint8_t waits[44];
            GetMachiPai(look, kNone, waits);
            for (int k = 1; k < 44; ++k)
                if (H[k] > 0 && waits[k]) V[k] = 0.0;
            CountSeatPai(s);
            AddPaiCount(K, SeatPaiCount[s]);
        }
    }

    const int* R = H;
    // Neighbours past the last kind (a red dragon's k + 1) hold nothing.
    auto at = [&](int k) { return k >= 0 && k < 44 ? R[k] : 0; };
    for (int k = 1; k < 44; ++k)
        if (R[k] == 1 && at(k - 1) == 0 && at(k + 1) == 0) V[k] += IsolatedBonus(seat, k, K[k]);
    for (int k = 1; k < 44; ++k)
        if (R[k] >= 3) V[k] += mode == 1 ? 100.0 : -75.0;
    if (mode != 1 && mode != 2)
        for (int base = 0; base <= 20; base += 10)
            for (int r = 1; r <= 7; ++r) {
                const int k = base + r;
                if (R[k] > 0 && R[k + 1] > 0 && R[k + 2] > 0)
                    for (int j = k; j <= k + 2; ++j) V[j] -= 25.0;
            }
    for (int k = 1; k < 44; ++k) {
        if (R[k] != 2) continue;
        V[k] -= 15.0;
        if (mode != 1) break;
    }

    int chosen = Highest(V, nullptr);
    if (H[chosen] == 0) {
        // Nothing stands out: defend against riichi and four-meld hands.
        int threats[3];
        int threatCount = 0;
        for (int d = 1; d <= 3; ++d) {
            const int s = (seat + d) % 4;
            if (seatState[s].isRiichi || fuuroView[s].meldCount >= 4) threats[threatCount++] = s;
        }
        for (int k = 1; k < 44; ++k) {
            if (H[k] == 0) continue;
            int danger = 0;
            for (int i = 0; i < threatCount; ++i) danger += GetPaiDanger(threats[i], k);
            if (danger == 0) V[k] += 100.0;
            else if (danger >= 10 * threatCount) V[k] -= 50.0;
        }
        chosen = Highest(V, H);
    }
    const int slot = chosen > 0 ? GetTehaiPaiTypePos(seat, chosen, 1) : kNone;
    return slot >= 0 && slot < tehai[seat].count ? slot : CPU_MASTAR::SelectSutehai();
}
