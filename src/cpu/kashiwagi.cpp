// 柏木's discards: a hand plan chosen at the deal start from the hand's shape
// and her score, a weight table per plan scoring every tile, and a guard
// against the leader's threats late in the deal.
#include <algorithm>

#include "cpu/cpu_mastar.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"

namespace {

struct PlanWeights {
    int plan;
    int term, mid, center;
    int man, pin, sou;
    int ownWind, dragon, roundWind, otherWind;
    int pair, connection, triplet, run;
};

constexpr PlanWeights kWeights[] = {
    {1, 0, 1, 2, 1, 1, 1, 0, 0, 0, -1, 10, 20, 100, 100},
    {2, -1, 1, 2, 1, 1, 1, 0, 0, 0, -1, 10, 20, 100, 100},
    {4, 0, 1, 2, 0, -1000, -1000, 0, 0, 0, 0, 10, 10, 100, 100},
    {5, 0, 1, 2, -1000, 0, -1000, 0, 0, 0, 0, 10, 10, 100, 100},
    {6, 0, 1, 2, -1000, -1000, 0, 0, 0, 0, 0, 10, 10, 100, 100},
    {7, 2, 1, 0, 0, 0, 0, 2, 2, 2, 1, 20, 0, 100, 0},
    {8, 0, 1, 2, 0, 0, 0, 3, 3, 3, 0, 10, 20, 100, 100},
};

// A plan outside the table only appears if she is asked before any deal
// start; the closed-hand row is then the neutral choice.
const PlanWeights& WeightsOf(int plan) {
    for (const PlanWeights& w : kWeights)
        if (w.plan == plan) return w;
    return kWeights[0];
}

constexpr int kIndicatorBonus = 3;
constexpr int kGuardListSize = 100;
constexpr int kGuardListRead = 48;

bool Suited(int k) { return k >= 1 && k <= 29 && k % 10 != 0; }

// Highest score, ties to the lower seat; the human seat's score is floored
// at 0 so a player in debt never counts below an opponent.
int TopSeat() {
    int top = 0;
    int best = std::max(seatState[0].score, 0);
    for (int s = 1; s < 4; ++s)
        if (seatState[s].score > best) {
            best = seatState[s].score;
            top = s;
        }
    return top;
}

void HandKinds(int seat, int counts[44]) {
    std::fill(counts, counts + 44, 0);
    const Tehai& h = tehai[seat];
    for (int i = 0; i < h.count && i < 15; ++i) {
        const int k = Kind(h.tile[i]);
        if (k > 0 && k < 44) ++counts[k];
    }
}

// Overwrites the scores for a guarded discard; true whenever there is a
// guard target, also while the wall is still too long to guard.
bool ApplyGuard(const CPU_KASHI_SAYA& me, const int* t, int* score, int n, int rest) {
    const int seat = me.seat;
    const int* guardList = me.guardList;
    if (TopSeat() != seat) return false;
    // Among the threatening seats in turn order from hers, the richest; a
    // later seat takes over only with a strictly higher score.
    auto pick = [&](auto threatens) {
        int target = -1;
        for (int d = 1; d <= 3; ++d) {
            const int s = (seat + d) % 4;
            if (threatens(s) && (target < 0 || seatState[s].score > seatState[target].score)) target = s;
        }
        return target;
    };
    int target = -1;
    if (seatState[(seat + 1) % 4].isRiichi) target = pick([](int s) { return seatState[s].isRiichi != 0; });
    if (target < 0) target = pick([](int s) { return fuuroView[s].meldCount >= 3; });
    if (target < 0) return false;

    const int threshold = me.aggression <= -2 ? 48 : me.aggression == -1 ? 32 : me.aggression == 0 ? 16 : 8;
    if (rest > threshold) return true;

    const uint8_t* discarded = seatState[target].discardedKinds;
    int listed = 0;
    while (listed < kGuardListRead && guardList[listed] != 0) ++listed;
    auto inTarget = [&](int k) { return k > 0 && k < 44 && discarded[k] != 0; };
    auto inList = [&](int k) { return std::find(guardList, guardList + listed, k) != guardList + listed; };
    // Suji partners must be safe by one source together: the target's river
    // or her own guarded discards.
    auto sujiSafe = [&](int k, auto safe) {
        const int r = k % 10;
        if (r <= 3) return safe(k + 3);
        if (r >= 7) return safe(k - 3);
        return safe(k - 3) && safe(k + 3);
    };
    for (int i = 0; i < n; ++i) {
        const int k = t[i];
        if (inTarget(k) || inList(k)) score[i] = -2000;
        else if (Suited(k) && (sujiSafe(k, inTarget) || sujiSafe(k, inList))) score[i] = -1000;
    }
    return true;
}

}  // namespace

void CPU_KASHI_SAYA::StartDeal() {
    if (seat < 0 || seat > 3) return;
    int c[44];
    HandKinds(seat, c);
    int suit[3] = {0, 0, 0};
    int center = 0, pairs = 0;
    for (int k = 1; k < 44; ++k) {
        if (c[k] >= 2) ++pairs;
        if (!Suited(k)) continue;
        suit[k / 10] += c[k];
        if (k % 10 >= 4 && k % 10 <= 6) center += c[k];
    }
    const int ownKind = 31 + 2 * seatState[seat].seatWind;
    int ownWind = 0, otherWinds = 0;
    for (int k = 31; k <= 37; k += 2) (k == ownKind ? ownWind : otherWinds) += c[k];

    const int score = seatState[seat].score;
    aggression = score >= 40000 ? -2 : score >= 30000 ? -1 : score >= 1000 ? 0 : 1;
    if (tableState.roundIndex == optionRecord.LastRound && tableState.dealNumber == 4) {
        if (TopSeat() != seat) aggression = 1;
        else if (aggression > 0) aggression = 0;
    }

    const int man = suit[0], pin = suit[1], sou = suit[2];
    const int dominant = man > pin ? (man > sou ? 0 : 2) : (pin > sou ? 1 : 2);
    if (man + pin + sou - suit[dominant] <= callBias + aggression + 3) {
        plan = 4 + dominant;
        return;
    }
    const bool valuePair = c[39] >= 2 || c[41] >= 2 || c[43] >= 2 || otherWinds >= 2 || ownWind >= 2;
    if (valuePair && aggression + callBias >= 1 && aggression >= 1) {
        plan = 8;
        return;
    }
    if (center >= callBias + aggression + 6) plan = 1;
    else plan = pairs < 4 - callBias - aggression ? 2 : 7;
}

int CPU_KASHI_SAYA::SelectSutehai() {
    const int slot = ChooseSutehai();
    return Strong() ? PushOrFold(KeepShape(slot)) : slot;
}

int CPU_KASHI_SAYA::ChooseSutehai() {
    if (seat < 0 || seat > 3) return CPU_MASTAR::SelectSutehai();
    const int rest = GetYamaRestCount();
    if (optionRecord.Kuitan && plan == 1 && rest <= (aggression == -2 ? 8 : 0)) plan = 2;
    const PlanWeights& w = WeightsOf(plan);

    const Tehai& hand = tehai[seat];
    const int n = std::clamp(hand.count, 0, 14);
    int t[14] = {};
    int score[14] = {};
    for (int i = 0; i < n; ++i) t[i] = Kind(hand.tile[i]);
    std::sort(t, t + n);

    const int ownKind = 31 + 2 * seatState[seat].seatWind;
    const int roundKind = 31 + 2 * tableState.roundIndex;
    for (int i = 0; i < n; ++i) {
        const int k = t[i];
        int s;
        if (Suited(k)) {
            const int r = k % 10;
            s = (r == 1 || r == 9) ? w.term : (r >= 4 && r <= 6) ? w.center : w.mid;
            s += k < 10 ? w.man : k < 20 ? w.pin : w.sou;
        } else if (k == ownKind) {
            s = w.ownWind;
        } else if (k > 37) {
            s = w.dragon;
        } else if (k == roundKind) {
            s = w.roundWind;
        } else {
            s = w.otherWind;
        }
        // The indicator's own kind, not the dora it points at.
        for (const WanpaiEntry& e : Wanpai)
            if (e.shown && Kind(e.tile) == k) s += kIndicatorBonus;
        score[i] = s;
    }

    for (int i = 0; i < n; ++i) {
        const int k = t[i];
        const bool hasPrev = i > 0, hasNext = i + 1 < n;
        if ((hasPrev && t[i - 1] == k) || (hasNext && t[i + 1] == k)) score[i] += w.pair;
        const int r = k % 10;
        if (Suited(k) && r != 1 && r != 9 &&
            ((hasPrev && t[i - 1] == k - 1) || (hasNext && t[i + 1] == k + 1)))
            score[i] += w.connection;
        if (!hasPrev || !hasNext) continue;
        if (t[i - 1] == k && t[i + 1] == k)
            for (int j = i - 1; j <= i + 1; ++j) score[j] += w.triplet;
        if (Suited(k) && t[i - 1] == k - 1 && t[i + 1] == k + 1)
            for (int j = i - 1; j <= i + 1; ++j) score[j] += w.run;
    }

    const bool guarding = ApplyGuard(*this, t, score, n, rest);

    int chosen = -1;
    for (int i = 0; i < n; ++i)
        if (chosen < 0 || score[i] <= score[chosen]) chosen = i;
    if (chosen < 0) return CPU_MASTAR::SelectSutehai();

    if (guarding) {
        int* free = std::find(guardList, guardList + kGuardListSize, 0);
        if (free != guardList + kGuardListSize) *free = t[chosen];
    }
    const int slot = GetTehaiPaiTypePos(seat, t[chosen], 1);
    return slot >= 0 && slot < hand.count ? slot : CPU_MASTAR::SelectSutehai();
}

// A flush sheds the other suits.
bool CPU_KASHI_SAYA::PlannedDiscard(int32_t kind) const {
    return plan >= 4 && plan <= 6 && Suited(kind) && kind / 10 != plan - 4;
}
