#include "table/invariants.h"

#include "records/table_state.h"

namespace {

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

const char* CheckSeat(int s) {
    if (!InRange(tehai[s].count, 0, 14)) return "hand count out of range";
    if (!InRange(kawa[s].count, 0, 48)) return "river count out of range";
    if (!InRange(fuuroView[s].count, 0, 64)) return "meld tile count out of range";
    if (!InRange(fuuroView[s].meldCount, 0, 4)) return "meld count out of range";
    if (!InRange(kanCount[s], 0, 4)) return "kan count out of range";
    if (!InRange(seatState[s].seatWind, 0, 3)) return "seat wind out of range";
    return nullptr;
}

}  // namespace

const char* CheckTableInvariants() {
    for (int s = 0; s < 4; ++s)
        if (const char* e = CheckSeat(s)) return e;
    const TableState& t = tableState;
    if (!InRange(t.dealer, 0, 3) || !InRange(t.firstDealer, 0, 3)) return "dealer out of range";
    if (!InRange(t.roundIndex, 0, 3)) return "round out of range";
    if (!InRange(t.turnSeat, 0, 3)) return "turn seat out of range";
    if (t.riichiSticks < 0 || t.repeatCounter < 0) return "negative counter";
    return nullptr;
}
