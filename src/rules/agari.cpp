// Is the hand complete: CheckAgari, and the waits.
#include <cstring>

#include "rules/hand.h"
#include "rules/reach.h"
#include "rules/shapes.h"

using namespace shapes;

// The order is the game's: thirteen orphans, thirteen unconnected tiles,
// the standard shape, seven pairs, then the riichi offer. Completeness is
// decided soundly, so a hand the greedy orders cannot split (111 123 234
// 234 66) still wins; the greedy orders only name the shape.
int32_t CheckAgari(RulesContext& cx) {
    cx.AgariShape = kShapeNone;
    CheckShiisanPuutaa(cx);  // (WorkCount is left as SetTehaiCount made it)
    const int32_t* c = cx.TehaiCount;
    Survey s;
    if (!TakeSurvey(c, s)) return kAgariNone;
    const bool special = SpecialShapesAllowed(cx.Question);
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
    if (!RiichiConditions(cx.Question)) return kAgariNone;
    MakeReachSutehai(cx);
    return cx.ReachSutehaiCount > 0 ? kAgariRiichi : kAgariNone;
}

void GetMachiPai(const RulesContext& cx, int32_t tile, uint8_t flags[44]) {
    std::memset(flags, 0, 44);
    int32_t c[44];
    std::memcpy(c, cx.TehaiCount, sizeof c);
    if (tile != kNone && Kind(tile) != 0) {
        const int32_t k = Kind(tile);
        if (k > 43 || c[k] <= 0) return;  // not in the hand: no waits
        --c[k];
    }
    for (uint64_t mask = WaitMask(c, SpecialShapesAllowed(cx.Question)); mask; mask &= mask - 1)
        flags[__builtin_ctzll(mask)] = 1;
}
