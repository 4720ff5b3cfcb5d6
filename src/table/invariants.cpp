#include "table/invariants.h"

#include "records/flow_state.h"
#include "records/table_state.h"
#include "rules/tiles.h"

namespace {

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool TileOrEmpty(int32_t t) { return t == 0 || IsPai(t); }

const char* CheckSeat(int s) {
    if (!InRange(tehai[s].count, 0, 15)) return "hand count out of range";
    if (!InRange(kawa[s].count, 0, 48)) return "river count out of range";
    if (!InRange(fuuroView[s].count, 0, 64)) return "meld tile count out of range";
    if (!InRange(fuuroView[s].meldCount, 0, 4)) return "meld count out of range";
    if (!InRange(kanCount[s], 0, 4)) return "kan count out of range";
    if (!InRange(seatState[s].seatWind, 0, 3)) return "seat wind out of range";
    for (int32_t t : tehai[s].tile)
        if (!TileOrEmpty(t)) return "a hand slot holds no tile";
    for (int32_t t : kawa[s].tile)
        if (!TileOrEmpty(t)) return "a river slot holds no tile";
    for (int32_t t : fuuroView[s].tile)
        if (!TileOrEmpty(t)) return "a meld slot holds no tile";
    return nullptr;
}

// Every tile of the set in exactly one place: the wall still to draw, the
// dead wall, the hands, the rivers and the melds (a called tile leaves its
// river). Each kan's replacement tile came from the dead wall and cost the
// live wall one tile, which is out of play.
const char* CheckTiles() {
    int32_t kinds[44] = {};
    int32_t total = 0;
    auto add = [&](int32_t t) {
        if (t == 0) return;
        ++kinds[Kind(t)];
        ++total;
    };
    for (const YamaEntry& e : Yama)
        if (!e.taken) add(e.tile);
    int32_t replaced = 0;
    for (int32_t i = 0; i < 14; ++i) {
        if (i < 4 && Wanpai[i].taken) {
            ++replaced;
            continue;
        }
        add(Wanpai[i].tile);
    }
    for (int s = 0; s < 4; ++s) {
        for (int32_t t : tehai[s].tile) add(t);
        for (int32_t t : kawa[s].tile) add(t);
        for (int32_t t : fuuroView[s].tile) add(t);
    }
    for (int32_t k = 0; k < 44; ++k)
        if (kinds[k] > 4) return "more than four tiles of a kind on the table";
    if (total != 136 - replaced) return "a tile is missing or counted twice";
    return nullptr;
}

// Points change hands only through the payment: scores, the sticks on the
// table and the deposits a win has taken always add up to the start.
const char* CheckPoints() {
    if (sceneNumber == SCENE_PAYMENT) return nullptr;
    int32_t sum = tableState.riichiSticks * 1000;
    for (int s = 0; s < 4; ++s) sum += seatState[s].score + paymentTable.bonus[s];
    return sum == 4 * 25000 ? nullptr : "the points on the table changed outside a payment";
}

}  // namespace

const char* CheckTableInvariants() {
    for (int s = 0; s < 4; ++s)
        if (const char* e = CheckSeat(s)) return e;
    const TableState& t = tableState;
    if (!InRange(t.dealer, 0, 3) || !InRange(t.firstDealer, 0, 3)) return "dealer out of range";
    if (!InRange(t.roundIndex, 0, 3)) return "round out of range";
    if (!InRange(t.turnSeat, 0, 3)) return "turn seat out of range";
    if (!InRange(t.lastDiscarder, 0, 3)) return "discarder out of range";
    if (t.riichiSticks < 0 || t.repeatCounter < 0) return "negative counter";
    if (!InRange(turnLists.chiCount, 0, 5) || !InRange(turnLists.kanCount, 0, 4)) return "turn list out of range";
    if (!InRange(claimState.ronCount, 0, 3)) return "ron count out of range";
    if (Yama[0].tile != 0) {  // the game's tile set is built
        if (const char* e = CheckTiles()) return e;
        int32_t left = 0;
        for (const YamaEntry& y : Yama) left += y.taken ? 0 : 1;
        if (left != t.wallLeft) return "the wall's count is out of step with its tiles";
    }
    if (flowState.dealsPlayed > 0)
        if (const char* e = CheckPoints()) return e;
    return nullptr;
}
