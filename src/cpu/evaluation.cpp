// Visible-tile counting, seat counts, danger and dora for the opponents' decisions.
#include "cpu/evaluation.h"

#include <cstring>

#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/tiles.h"

namespace {

void AddKind(int32_t tile) {
    const int32_t kind = tile & 63;
    if (kind >= 0 && kind < 44) ++VisibleCount[kind];
}

bool ValidSeat(int32_t seat) { return seat >= 0 && seat < 4; }

}  // namespace

void CountVisiblePai() {
    std::memset(VisibleCount, 0, sizeof VisibleCount);
    for (int s = 0; s < 4; ++s) {
        for (int i = 0; i < kawa[s].count && i < 48; ++i) AddKind(kawa[s].tile[i]);
        for (int i = 0; i < fuuroView[s].count && i < 64; ++i) AddKind(fuuroView[s].tile[i]);
    }
    for (const WanpaiEntry& w : Wanpai)
        if (w.shown && !w.taken) AddKind(w.tile);
}

void AddHiddenWanpai() {
    for (const WanpaiEntry& w : Wanpai)
        if (!w.shown && !w.taken) AddKind(w.tile);
}

void CountSeatPai(int32_t seat) {
    if (!ValidSeat(seat)) return;
    int32_t* counts = SeatPaiCount[seat];
    std::memset(counts, 0, sizeof SeatPaiCount[seat]);
    const Tehai& h = tehai[seat];
    for (int i = 0; i < h.count && i < 15; ++i) {
        const int32_t kind = h.tile[i] & 63;
        if (kind < 44) ++counts[kind];
    }
}

void AddPaiCount(int32_t dst[44], const int32_t src[44]) {
    for (int k = 0; k < 44; ++k) dst[k] += src[k];
}

int32_t GetPaiDanger(int32_t target, int32_t k) {
    if (!ValidSeat(target) || k < 0 || k >= 44) return 0;
    const SeatState& t = seatState[target];
    // Kinds past the table (k + 3 of a 9 reaches 32) are never safe.
    auto safe = [&](int32_t j) {
        if (j < 0 || j >= 44) return false;
        return t.discardedBeforeRiichi[j] != 0 || (t.isRiichi && t.passedAfterRiichi[j] != 0);
    };
    auto visible = [](int32_t j) { return j >= 0 && j < 44 ? VisibleCount[j] : 0; };
    if (safe(k)) return 0;
    int32_t d = 10;
    if (VisibleCount[k] == 0) d = 20;
    if (VisibleCount[k] == 3) d = 5;
    if (k >= 30 || fuuroView[target].meldCount >= 4) return d;
    const int32_t r = k % 10;
    const int32_t b = k - r;
    if (safe(k - 1) && safe(k + 1)) return d - 5;
    if (r <= 3) {
        if (safe(b + 1) && safe(b + 4)) return d - 5;
        if (safe(k + 3) || visible(k + 1) == 3 || visible(k + 2) == 3) return d - 4;
        return d;
    }
    if (r <= 6) {
        if (safe(b + 4) && safe(b + 7)) return d - 5;
        if (safe(k - 3) && safe(k + 3)) return d - 4;
        return d;
    }
    if (safe(b + 6) && safe(b + 9)) return d - 5;
    if (safe(k - 3) || visible(k - 1) == 3 || visible(k - 2) == 3) return d - 4;
    return d;
}

int32_t GetDoraCount(int32_t tile) {
    const int32_t k = tile & 63;
    int32_t count = GetNextPai(Wanpai[4].tile) == k ? 1 : 0;
    if (optionRecord.KanDora)
        for (int n = 0; n < 4; ++n)
            if (Wanpai[n].taken && GetNextPai(Wanpai[6 + 2 * n].tile) == k) ++count;
    return count;
}
