// Is the hand complete, may it win on a discard: CheckAgari, the waits and
// the furiten test.
#include <cstring>

#include "rules/hand.h"
#include "rules/reach.h"
#include "rules/shapes.h"

using namespace shapes;

// The order is the game's: thirteen orphans, thirteen unconnected tiles,
// the standard shape, seven pairs, then the riichi offer. Completeness is
// decided soundly, so a hand the greedy orders cannot split (111 123 234
// 234 66) still wins; the greedy orders only name the shape.
int32_t CheckAgari(RulesContext& cx, int32_t seat, WinKind winType) {
    cx.AgariShape = kShapeNone;
    CheckShiisanPuutaa(cx, seat, winType);  // (WorkCount is left as SetTehaiCount made it)
    const int32_t* c = cx.TehaiCount;
    Survey s;
    if (!TakeSurvey(c, s)) return kAgariNone;
    const bool special = SpecialShapesAllowed(seat);
    // Thirteen orphans holds no simple; seven pairs only even counts.
    const bool evenHonours = !((c[31] | c[33] | c[35] | c[37] | c[39] | c[41] | c[43]) & 1);
    const bool evenSuits = !((s.sum[0] | s.sum[1] | s.sum[2]) & 1);
    if (special && (s.otherTiles == 0 || (evenHonours && evenSuits))) CountSpecial(c, s);
    if (special && s.otherTiles == 0 && KokushiState(s) == 2) {
        WriteKokushiList(cx);
        cx.AgariShape = kShapeKokushi;
        return kAgariComplete;
    }
    if (cx.ShiisanPuutaaFlag) return kAgariComplete;
    const int pairGroup = StandardPairGroup(c, s);
    if (pairGroup >= 0) {
        cx.AgariShape = GreedyShape(s, pairGroup);
        return kAgariComplete;
    }
    if (special && evenHonours && evenSuits && ChiitoiState(s) == 2) {
        WriteChiitoiList(cx);
        cx.AgariShape = kShapeChiitoi;
        return kAgariComplete;
    }
    if (!RiichiConditions(seat, winType)) return kAgariNone;
    MakeReachSutehai(cx, seat);
    return cx.ReachSutehaiCount > 0 ? kAgariRiichi : kAgariNone;
}

void GetMachiPai(const RulesContext& cx, int32_t seat, int32_t tile, uint8_t flags[44]) {
    std::memset(flags, 0, 44);
    int32_t c[44];
    std::memcpy(c, cx.TehaiCount, sizeof c);
    if (tile != kNone && Kind(tile) != 0) {
        const int32_t k = Kind(tile);
        if (k > 43 || c[k] <= 0) return;  // not in the hand: no waits
        --c[k];
    }
    for (uint64_t mask = WaitMask(c, SpecialShapesAllowed(seat)); mask; mask &= mask - 1)
        flags[__builtin_ctzll(mask)] = 1;
}

bool CheckRonMachi(RulesContext& cx, int32_t seat, int32_t tile) {
    SeatState& s = seatState[seat];
    if (s.riichiFuriten || s.passFuriten) return false;
    GetMachiPai(cx, seat, tile, s.waitKinds);
    CopyPaiCount(cx.WorkCount, cx.TehaiCount);
    for (int k = 0; k < 44; ++k)
        if (s.waitKinds[k] && s.discardedKinds[k]) return false;
    return true;
}
