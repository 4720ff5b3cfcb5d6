// The characters' chi, pon, open-kan and kan decisions. Each reads the
// table records and its own hand plan; a look at a hand goes through a
// scratch RulesContext so the deal's own analysis is never touched.
#include "cpu/cpu_mastar.h"

#include "cpu/evaluation.h"
#include "records/table_state.h"
#include "rules/context.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/settlement.h"
#include "table/table_ops.h"

namespace {

bool ValidSeat(int seat) { return seat >= 0 && seat < 4; }
bool IsDealer(int seat) { return seatState[seat].seatWind == 0; }
bool Suited(int32_t kind) { return kind >= 1 && kind <= 29 && kind % 10 != 0; }

// A chi option whose three tiles are all simples (numbers 2-8), or -1.
int FirstSimpleChiOption() {
    const int32_t n = turnLists.chiCount < 5 ? turnLists.chiCount : 5;
    for (int i = 0; i < n; ++i) {
        bool simple = true;
        for (int32_t code : turnLists.chiOption[i]) simple = simple && IsChunchanPai(code);
        if (simple) return i;
    }
    return -1;
}

int32_t KanCandidates() {
    return turnLists.kanCount < 0 ? 0 : turnLists.kanCount > 4 ? 4 : turnLists.kanCount;
}

bool HasChiOption() { return turnLists.chiCount > 0; }

// Counts of kind k's neighbours in a seat's kind counts; honours have none.
int32_t Neighbours(const int32_t h[44], int32_t k) {
    if (!Suited(k)) return 0;
    return h[k - 1] + h[k + 1];
}

// 谷口 and 森下 answer by one rule, each on its own mode.
bool PairsChi(int mode, int* option) {
    *option = 0;
    if (!HasChiOption()) return false;
    if (mode == 5) return true;
    if (mode != 4) return false;
    const int i = FirstSimpleChiOption();
    if (i < 0) return false;
    *option = i;
    return true;
}

bool PairsPon(int seat, int& mode, int tile) {
    const int32_t k = Kind(tile);
    switch (mode) {
    case 5: return true;
    case 1:
    case 3: return false;
    case 0:
        if (IsDealer(seat) && GetYakuhaiHan(seat, k) > 0) {
            mode = 5;
            return true;
        }
        return false;
    default:
        // Three in hand already: the open kan was the question for those.
        if (CountTehaiPai(seat, tile, false) >= 3) return false;
        if (mode == 4) return IsChunchanPai(k);
        if (IsDealer(seat) && GetYakuhaiHan(seat, k) > 0) mode = 5;
        return true;
    }
}

bool PairsMinkan(int seat, int mode, int tile) {
    if (mode == 1) return false;
    if (GetDoraCount(tile) > 0) return mode == 3 || mode == 4 ? IsChunchanPai(Kind(tile)) : true;
    return seatState[seat].isTenpai != 0;
}

bool PairsKan(int mode, int* candidate) {
    *candidate = 0;
    const int32_t n = KanCandidates();
    if (n == 0) return false;
    switch (mode) {
    case 2:
    case 5: return true;
    case 3:
    case 4:
        for (int i = 0; i < n; ++i)
            if (IsChunchanPai(Kind(turnLists.kanTile[i]))) {
                *candidate = i;
                return true;
            }
        return false;
    default: return false;
    }
}

// 柏木's call weights by plan.
struct CallWeights {
    int term, mid, center, man, pin, sou, ownWind, dragon, roundWind, otherWind, indicator, same, adjacent;
};

const CallWeights* CallWeightsOf(int plan) {
    static const CallWeights kPlan[9] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                    // 0 (never in play)
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                    // 1
        {-100, 1, 2, 2, 2, 2, 1, 1, 1, 0, 3, 2, 1},                 // 2
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                    // 3 (never in play)
        {1, 1, 1, 3, -100, -100, 2, 2, 2, 2, 3, 1, 1},              // 4
        {1, 1, 1, -100, 3, -100, 2, 2, 2, 2, 3, 1, 1},              // 5
        {1, 1, 1, -100, -100, 3, 2, 2, 2, 2, 3, 1, 1},              // 6
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 4, -100},                 // 7
        {0, 1, 2, 1, 1, 1, 3, 3, 3, 0, 3, 2, 1},                    // 8
    };
    return &kPlan[plan >= 0 && plan <= 8 ? plan : 0];
}

}  // namespace

// ---------------------------------------------------------------- 柏木

bool CPU_KASHI_SAYA::WillCall(int32_t t) {
    if (!ValidSeat(seat)) return false;
    if (fuuroView[seat].meldCount >= 3) {
        const int limit = aggression <= -2 ? 4 : aggression == -1 ? 8 : aggression == 0 ? 16 : 24;
        if (GetYamaRestCount() > limit) return false;
    }
    const CallWeights& w = *CallWeightsOf(plan);
    int value = 0;
    if (Suited(t)) {
        const int r = t % 10;
        value += r == 1 || r == 9 ? w.term : r <= 3 || r >= 7 ? w.mid : w.center;
        value += t < 10 ? w.man : t < 20 ? w.pin : w.sou;
    } else if (t == 31 + 2 * seatState[seat].seatWind) {
        value += w.ownWind;
    } else if (t > 37) {
        value += w.dragon;
    } else if (t == 31 + 2 * tableState.roundIndex) {
        value += w.roundWind;
    } else {
        value += w.otherWind;
    }
    for (const WanpaiEntry& e : Wanpai)
        if (e.shown && Kind(e.tile) == t) value += w.indicator;
    RulesContext look;
    SetTehaiCount(look, seat, 0);
    for (int i = 0; i < 14 && look.AgariTehai[i] != 0; ++i) {
        const int32_t k = Kind(look.AgariTehai[i]);
        if (k == t) {
            value += w.same;
            break;
        }
        if (Suited(t) && (k == t - 1 || k == t + 1)) {
            value += w.adjacent;
            break;
        }
    }
    if (seatState[seat].hasCalled) value += 2;
    return callBias + aggression + value >= 5;
}

bool CPU_KASHI_SAYA::ChooseChi(int tile, int* option) {
    *option = 0;
    if (!HasChiOption() || !WillCall(Kind(tile))) return false;
    if (plan != 1 && plan != 2) return true;
    const int i = FirstSimpleChiOption();
    if (i < 0) return false;
    *option = i;
    return true;
}

// Under plans 1 and 2 her hand keeps to the simples: a terminal or an honour
// is refused for pon and open kan, as her chi already refuses them.
bool CPU_KASHI_SAYA::ChoosePon(int tile) {
    const int32_t k = Kind(tile);
    if (!WillCall(k)) return false;
    if (plan != 1 && plan != 2) return true;
    return !IsOrphan(k);
}

bool CPU_KASHI_SAYA::ChooseMinkan(int tile) { return ChoosePon(tile); }

bool CPU_KASHI_SAYA::DecideKan(int* candidate) {
    *candidate = 0;
    const int32_t n = KanCandidates();
    if (n == 0 || !ValidSeat(seat)) return false;
    const bool flush = plan >= 4 && plan <= 6;
    const int32_t suitBase = (plan - 4) * 10;
    for (int i = 0; i < n; ++i) {
        const int32_t k = Kind(turnLists.kanTile[i]);
        bool fits = k > 30;
        if (!fits && !seatState[seat].isRiichi)
            fits = !flush || (k > suitBase && k < suitBase + 10);
        if (fits) {
            *candidate = i;
            break;
        }
    }
    return true;
}

// ---------------------------------------------------------------- 岡部

// With a value honour in an already open hand he plays for speed: a chi
// that keeps his pairs and sets whole (both hand tiles held singly) is
// taken. A closed hand stays closed for his riichi.
bool CPU_OKABE::ChooseChi(int, int* option) {
    *option = 0;
    if (mode != 5 || !ValidSeat(seat) || !seatState[seat].hasCalled || !HasChiOption()) return false;
    CountSeatPai(seat);
    const int32_t* h = SeatPaiCount[seat];
    const int32_t n = turnLists.chiCount < 5 ? turnLists.chiCount : 5;
    for (int i = 0; i < n; ++i) {
        const int32_t a = Kind(turnLists.chiOption[i][0]);
        const int32_t b = Kind(turnLists.chiOption[i][1]);
        if (a < 44 && b < 44 && h[a] == 1 && h[b] == 1) {
            *option = i;
            return true;
        }
    }
    return false;
}

bool CPU_OKABE::ChoosePon(int tile) {
    if (!ValidSeat(seat)) return false;
    const int32_t k = Kind(tile);
    if (k >= 44) return false;
    CountSeatPai(seat);
    const int32_t* h = SeatPaiCount[seat];
    if (mode == 5) {
        const bool connected = Neighbours(h, k) > 0;
        return h[k] >= 3 ? connected : !connected;
    }
    if (mode != 0 || GetYakuhaiHan(seat, k) <= 0) return false;
    CountVisiblePai();
    if (VisibleCount[k] > 1) return true;
    if (!IsDealer(seat) && RankOfSeat(seat) != 0) return false;
    mode = 5;
    return true;
}

bool CPU_OKABE::ChooseMinkan(int tile) {
    if (mode != 5 || !ValidSeat(seat)) return false;
    const int32_t k = Kind(tile);
    if (k >= 44) return false;
    CountSeatPai(seat);
    if (Neighbours(SeatPaiCount[seat], k) > 0) return false;
    return seatState[seat].isTenpai != 0;
}

bool CPU_OKABE::DecideKan(int* candidate) {
    *candidate = 0;
    return KanCandidates() > 0;
}

// ---------------------------------------------------------------- 谷口, 森下

bool CPU_TOITOI_KUN::ChooseChi(int, int* option) { return PairsChi(mode, option); }
bool CPU_TOITOI_KUN::ChoosePon(int tile) { return ValidSeat(seat) && PairsPon(seat, mode, tile); }
bool CPU_TOITOI_KUN::ChooseMinkan(int tile) { return ValidSeat(seat) && PairsMinkan(seat, mode, tile); }
bool CPU_TOITOI_KUN::DecideKan(int* candidate) { return PairsKan(mode, candidate); }

bool CPU_MORI_MISA::ChooseChi(int, int* option) { return PairsChi(mode, option); }
bool CPU_MORI_MISA::ChoosePon(int tile) { return ValidSeat(seat) && PairsPon(seat, mode, tile); }
bool CPU_MORI_MISA::ChooseMinkan(int tile) { return ValidSeat(seat) && PairsMinkan(seat, mode, tile); }
bool CPU_MORI_MISA::DecideKan(int* candidate) { return PairsKan(mode, candidate); }
