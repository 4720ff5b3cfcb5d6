// Record operations: hands, rivers, meld layouts and the wall.
#include "table/table_ops.h"

#include "rules/tiles.h"
#include "records/option_record.h"
#include "table/announce.h"

namespace {

struct Point {
    int32_t x, y;
};

Point TehaiSlotPosition(int32_t seat, int32_t i) {
    Point p;
    TehaiSlotXY(seat, i, &p.x, &p.y);
    return p;
}

// A river slot: the first of a row from the seat's start point, a later
// one from the previous slot.
Point KawaSlotPosition(const Kawa& k, int32_t seat, int32_t slot, int32_t width) {
    const int32_t L = tileMetrics.L;
    const int32_t row = slot / 11;
    if (slot % 11 == 0) {
        switch (seat) {
        case 0: return {260, 380 + row * L};
        case 1: return {580 + row * L, 420};
        case 2: return {510, 200 - row * L};
        default: return {190 - row * L, 150};
        }
    }
    const int32_t p = slot - 1;
    switch (seat) {
    case 0: return {k.x[p] + k.width[p], k.y[p]};
    case 1: return {k.x[p], k.y[p] - width};
    case 2: return {k.x[p] - width, k.y[p]};
    default: return {k.x[p], k.y[p] + k.width[p]};
    }
}

Point FuuroSlotPosition(const FuuroView& f, int32_t seat, int32_t slot, int32_t width, bool sideways) {
    const int32_t W = tileMetrics.W, L = tileMetrics.L;
    const Point hand = TehaiSlotPosition(seat, 0);
    Point pt;
    const int32_t p = slot - 1;
    switch (seat) {
    case 0: pt = {slot == 0 ? 640 : f.x[p] - width, hand.y}; break;
    case 1: pt = {hand.x, slot == 0 ? 64 : f.y[p] + f.width[p]}; break;
    case 2: pt = {slot == 0 ? 125 : f.x[p] + f.width[p], hand.y}; break;
    default: pt = {hand.x, slot == 0 ? 540 : f.y[p] - width}; break;
    }
    // A sideways tile lines its edge up with the upright ones.
    if (sideways && seat == 0) pt.y = hand.y - W + L;
    if (sideways && seat == 1) pt.x = hand.x - W + L;
    return pt;
}

int32_t ImageOf(int32_t tile) {
    const int32_t image = GetPaiImageIndex(tile);
    return image == kNone ? 0 : image;
}

}  // namespace

void TehaiSlotXY(int32_t seat, int32_t slot, int32_t* x, int32_t* y) {
    const int32_t W = tileMetrics.W;
    switch (seat) {
    case 0: *x = 120 + slot * W, *y = 500; break;
    case 1: *x = 720, *y = 520 - slot * W; break;
    case 2: *x = 680 - slot * W, *y = 16; break;
    default: *x = 64, *y = 32 + slot * W; break;
    }
}

int32_t GetEmptyTehaiPos(int32_t seat) {
    for (int32_t i = 0; i < 15; ++i)
        if (tehai[seat].tile[i] == 0) return i;
    return kNone;
}

void AddTehaiPai(int32_t seat, int32_t tile) {
    const int32_t i = GetEmptyTehaiPos(seat);
    if (i == kNone) return;
    Tehai& h = tehai[seat];
    const Point pt = TehaiSlotPosition(seat, i);
    h.tile[i] = tile;
    h.image[i] = ImageOf(tile);
    h.x[i] = pt.x;
    h.y[i] = pt.y;
    h.orientation[i] = seat;
    const uint8_t shown = seat == 0 ? 1 : optionRecord.ShowComHands;
    h.faceUp[i] = shown;
    h.laidDown[i] = seat == 0 ? 0 : shown;
    ++h.count;
}

void PackTehai() {
    for (Tehai& h : tehai) {
        int32_t to = 0;
        const int32_t n = h.count < 15 ? h.count : 15;
        for (int32_t from = 0; from < n; ++from) {
            if (h.tile[from] == 0) continue;
            if (to != from) {
                h.tile[to] = h.tile[from];
                h.image[to] = h.image[from];
                h.orientation[to] = h.orientation[from];
                h.faceUp[to] = h.faceUp[from];
                h.laidDown[to] = h.laidDown[from];
                h.tile[from] = 0;
            }
            ++to;
        }
        h.count = to;
    }
}

void SortTehai() {
    for (Tehai& h : tehai) {
        const int32_t n = h.count < 15 ? h.count : 15;
        for (int32_t i = 1; i < n; ++i)
            for (int32_t j = i; j > 0 && Kind(h.tile[j - 1]) > Kind(h.tile[j]); --j) {
                const int32_t t = h.tile[j - 1], im = h.image[j - 1];
                h.tile[j - 1] = h.tile[j];
                h.image[j - 1] = h.image[j];
                h.tile[j] = t;
                h.image[j] = im;
            }
    }
}

int32_t CountTehaiPai(int32_t seat, int32_t tile, bool redOnly) {
    const int32_t red = GetAkaPai(tile);
    if (redOnly && red == kNone) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < 15; ++i) {
        const int32_t t = tehai[seat].tile[i];
        if (t == 0) continue;
        n += redOnly ? t == red : Kind(t) == Kind(tile);
    }
    return n;
}

void RemoveTehaiPai(int32_t seat, int32_t tile, int32_t n, int32_t* redCount, bool redFirst) {
    Tehai& h = tehai[seat];
    const int32_t red = GetAkaPai(tile);
    auto take = [&](bool wantRed) {
        for (int32_t i = 0; i < 15 && n > 0; ++i) {
            const int32_t t = h.tile[i];
            if (t == 0 || Kind(t) != Kind(tile) || (t == red) != wantRed) continue;
            h.tile[i] = 0;
            --n;
            if (wantRed && redCount) ++*redCount;
        }
    };
    take(redFirst);
    take(!redFirst);
}

int32_t GetEmptyKawaPos(int32_t seat) {
    for (int32_t i = 0; i < 48; ++i)
        if (kawa[seat].tile[i] == 0) return i;
    return kNone;
}

void AddKawaPai(int32_t seat, int32_t tile, bool sideways) {
    const int32_t i = GetEmptyKawaPos(seat);
    if (i == kNone) return;
    Kawa& k = kawa[seat];
    // A slot whose sideways discard was called stays sideways.
    const bool keptSideways = k.tile[i] == 0 && k.orientation[i] == seat + 1 && i < k.count;
    const bool side = sideways || keptSideways;
    k.orientation[i] = side ? seat + 1 : seat;
    k.width[i] = side ? tileMetrics.L : tileMetrics.W;
    const Point pt = KawaSlotPosition(k, seat, i, k.width[i]);
    k.x[i] = pt.x;
    k.y[i] = pt.y;
    k.tile[i] = tile;
    k.image[i] = ImageOf(tile);
    ++k.count;
    lastDiscardMark = LastDiscardMark{pt.x, pt.y, k.width[i], k.orientation[i]};
}

void SetDrawnTileApart(int32_t seat) {
    const int32_t slot = LastTileSlot(seat);
    if (slot == kNone) return;
    Tehai& h = tehai[seat];
    // Along the hand's row, away from its first tile.
    switch (seat & 3) {
    case 0: h.x[slot] += kDrawnTileGap; break;
    case 1: h.y[slot] -= kDrawnTileGap; break;
    case 2: h.x[slot] -= kDrawnTileGap; break;
    default: h.y[slot] += kDrawnTileGap; break;
    }
}

bool DrawnTileApart(int32_t seat) {
    const int32_t slot = LastTileSlot(seat);
    if (slot == kNone) return false;
    const Point at = TehaiSlotPosition(seat, slot);
    return tehai[seat].x[slot] != at.x || tehai[seat].y[slot] != at.y;
}

int32_t LastTileSlot(int32_t seat) {
    for (int32_t i = 14; i >= 0; --i)
        if (tehai[seat].tile[i] != 0) return i;
    return kNone;
}

void DiscardPai(int32_t seat, int32_t slot, bool sideways) {
    if (slot < 0 || slot >= 15 || tehai[seat].tile[slot] == 0) return;
    const int32_t tile = tehai[seat].tile[slot];
    AnnounceDiscard(seat, slot, sideways);  // only a riichi declaration lies sideways
    tableState.lastDiscard = tile;
    tableState.lastDiscarder = seat;
    AddKawaPai(seat, tile, sideways);
    const int32_t k = Kind(tile);
    SeatState& s = seatState[seat];
    s.discardedKinds[k] = 1;
    if (!s.isRiichi) s.discardedBeforeRiichi[k] = 1;
    for (int32_t other = 0; other < 4; ++other)
        if (other != seat && seatState[other].isRiichi) seatState[other].passedAfterRiichi[k] = 1;
    tehai[seat].tile[slot] = 0;
    s.hasDiscarded = 1;
}

int32_t GetNextYamaPos() {
    for (int32_t i = 0; i < 136; ++i)
        if (!Yama[i].taken) return i;
    return kNone;
}

int32_t GetEmptyFuuroPos(int32_t seat) {
    for (int32_t i = 0; i < 64; ++i)
        if (fuuroView[seat].tile[i] == 0) return i;
    return kNone;
}

void AddFuuroPai(int32_t seat, int32_t tile, int32_t meldType, int32_t meldNo, bool sideways, bool faceUp) {
    const int32_t i = GetEmptyFuuroPos(seat);
    if (i == kNone) return;
    FuuroView& f = fuuroView[seat];
    f.width[i] = sideways ? tileMetrics.L : tileMetrics.W;
    const Point pt = FuuroSlotPosition(f, seat, i, f.width[i], sideways);
    f.tile[i] = tile;
    f.image[i] = ImageOf(tile);
    f.faceUp[i] = faceUp ? 1 : 0;
    f.x[i] = pt.x;
    f.y[i] = pt.y;
    f.orientation[i] = sideways ? seat + 1 : seat;
    f.meldNo[i] = meldNo;
    f.meldType[i] = meldType;
    ++f.count;
}
