// Visible-tile counting for the opponents' decisions.
#include "cpu/evaluation.h"

#include <cstring>

#include "records/table_state.h"

namespace {

void AddKind(int32_t tile) {
    const int32_t kind = tile & 63;
    if (kind >= 0 && kind < 44) ++VisibleCount[kind];
}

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
