#include "table/melds.h"

#include "rules/tiles.h"

namespace {

void SortByKind(int32_t t[3]) {
    for (int i = 1; i < 3; ++i)
        for (int j = i; j > 0 && Kind(t[j - 1]) > Kind(t[j]); --j) {
            const int32_t x = t[j - 1];
            t[j - 1] = t[j];
            t[j] = x;
        }
}

}  // namespace

bool RecordMeld(int32_t seat, MeldType type, const int32_t tiles[3], bool addedKan) {
    if (seat < 0 || seat > 3) return false;
    int32_t t[3] = {tiles[0], tiles[1], tiles[2]};
    SortByKind(t);
    FuuroView& view = fuuroView[seat];
    if (addedKan) {
        for (int i = 0; i < view.meldCount && i < 4; ++i) {
            Mentsu& m = mentsuList[seat][i];
            if (m.setKind == kSetTriplet && Kind(m.tile[0]) == Kind(t[0])) {
                m.setKind = kSetKan;
                ++kanCount[seat];
                return true;
            }
        }
        return false;
    }
    if (view.meldCount >= 4) return false;
    Mentsu& m = mentsuList[seat][view.meldCount++];
    m.openState = type == kMeldConcealedKan ? kConcealed : kOpen;
    m.setKind = type == kMeldChi ? kSetRun : type == kMeldPon ? kSetTriplet : kSetKan;
    for (int i = 0; i < 3; ++i) m.tile[i] = t[i];
    if (type != kMeldConcealedKan) seatState[seat].hasCalled = 1;
    if (m.setKind == kSetKan) ++kanCount[seat];
    return true;
}
