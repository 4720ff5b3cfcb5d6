#include "cpu/efficient_player.h"

#include "records/table_state.h"
#include "rules/tiles.h"
#include "table/deal_context.h"

EfficientPlayer::EfficientPlayer() { AddDealListener(Hear, this); }
EfficientPlayer::~EfficientPlayer() { RemoveDealListener(Hear, this); }

void EfficientPlayer::Hear(const DealEvent& e, void* self) {
    auto* p = static_cast<EfficientPlayer*>(self);
    p->known.Hear(SeatView(p->known.seat, e));
}

int EfficientPlayer::SelectSutehai() {
    const int32_t seat = known.seat, tile = ChooseDiscard(known);
    int last = -1, first = -1;
    for (int i = 0; i < 15; ++i) {
        const int32_t t = tehai[seat].tile[i];
        if (t == 0) continue;
        last = i;
        if (t == tile && first < 0) first = i;
    }
    if (last >= 0 && tehai[seat].tile[last] == tile) return last;  // the tile just drawn
    return first >= 0 ? first : last;
}

bool EfficientPlayer::DecideReach(int* candidate) {
    *candidate = 0;
    const int32_t kind = Kind(ChooseDiscard(known, true));
    for (int32_t i = 0; i < dealContext.ReachSutehaiCount; ++i)
        if (Kind(dealContext.ReachSutehaiList[i]) == kind) *candidate = i;
    return true;
}
