// The table's layers, painted from the table records. Every tile goes
// through DrawPai at the position, orientation and flags the deal flow
// stored with it; nothing here decides where a tile lies.
#include "app/table_view.h"

#include "app/deal_link.h"

#include <cstdint>
#include <cstdio>

#include "app/assets.h"
#include "app/layers.h"
#include "app/paint.h"
#include "app/platform/platform.h"
#include "app/scene.h"
#include "app/table_aids.h"
#include "cpu/cpu_mastar.h"
#include "records/flow_state.h"
#include "records/table_state.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/table_ops.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int H = kPaiTopHeight;
int W() { return tileMetrics.W; }
int L() { return tileMetrics.L; }

// The flashing box's colours come from the drawing's own generator: the
// game's generator is game state and must not move when a frame is drawn.
uint32_t flashSeed = 12345;
int FlashComponent() {
    flashSeed = flashSeed * 1664525u + 1013904223u;
    return 100 + static_cast<int>((flashSeed >> 16) % 101);
}

void Outline(int x1, int y1, int x2, int y2, uint32_t colour) { plat::DrawBox(x1, y1, x2, y2, colour, false); }

void DrawRiver(int seat, bool forward) {
    const Kawa& k = kawa[seat];
    const int n = k.count < 0 ? 0 : k.count > 48 ? 48 : k.count;
    for (int i = 0; i < n; ++i) {
        const int j = forward ? i : n - 1 - i;
        if (k.tile[j] == 0) continue;
        const bool darker = DrawRiverTileDarker(seat, j);
        DrawPai(k.x[j], k.y[j], k.orientation[j], k.image[j], 1, 1);
        if (darker) plat::SetDrawBrightness(appState.drawBrightness, appState.drawBrightness, appState.drawBrightness);
    }
}

void DrawMelds(int seat, bool forward) {
    const FuuroView& f = fuuroView[seat];
    const int n = f.count < 0 ? 0 : f.count > 64 ? 64 : f.count;
    for (int i = 0; i < n; ++i) {
        const int j = forward ? i : n - 1 - i;
        if (f.tile[j] == 0) continue;
        DrawPai(f.x[j], f.y[j], f.orientation[j], f.image[j], 1, f.faceUp[j]);
    }
}

void DrawHand(int seat, bool forward) {
    const Tehai& h = tehai[seat];
    for (int i = 0; i < 15; ++i) {
        const int j = forward ? i : 14 - i;
        if (h.tile[j] == 0) continue;
        DrawPai(h.x[j], h.y[j], h.orientation[j], h.image[j], h.laidDown[j], h.faceUp[j]);
    }
}

int LastHandSlot() {
    for (int i = 14; i >= 0; --i)
        if (tehai[0].tile[i] != 0) return i;
    return -1;
}

// The opponent seated at a seat: in the seat draw the selection's list (by
// seat once the winds are drawn), afterwards the seat's record.
const CPU_MASTAR* OpponentAt(int seat) {
    const int32_t i = sceneNumber == SCENE_SEAT_DRAW ? flowState.selectedOpponents[seat]
                                                     : seatState[seat].opponentIndex;
    return i >= 0 && i < kOpponentCount ? opponentTable[i] : nullptr;
}

}  // namespace

void DrawSeatDrawTiles() {
    for (const SeatDrawTile& t : seatDrawTile) DrawPai(t.x, t.y, t.takenBy, t.image, 1, t.faceUp);
}

void DrawSeatDrawCaption() {
    const int x = 400 - plat::GetTextWidth(kSeatDrawCaption, assets.font48) / 2;
    plat::DrawText(x, 200, kSeatDrawCaption, palette.black, assets.font48);
    if (!displayLayers.layerSeatDrawCursor) return;  // chosen already
    const int hx = 400 - plat::GetTextWidth(kSeatDrawHint, assets.font24) / 2;
    plat::DrawText(hx, 152, kSeatDrawHint, palette.white, assets.font24, palette.black);
}

void DrawSeatDrawCursor() {
    const int32_t c = tableCursors.seatDraw;
    if (c < 0 || c > 3) return;
    const SeatDrawTile& t = seatDrawTile[c];
    Outline(t.x - 1, t.y - 1, t.x + W() + 1, t.y + H + L() + 1, palette.blue);
}

void DrawRestCount() {
    char text[32];
    std::snprintf(text, sizeof text, "残り： %d", GetYamaRestCount());
    plat::DrawText(400 - 7 * W() / 2, 360, text, palette.black);
}

void DrawSeatTiles() {
    // river, melds, hand: forward for the seats whose rows run away from the
    // viewer (0, 3), backward for the others.
    for (int seat = 0; seat < 4; ++seat) {
        const bool forward = seat == 0 || seat == 3;
        DrawRiver(seat, forward);
        DrawMelds(seat, !forward);
        DrawHand(seat, forward);
    }
    DrawLastDiscardMark();
}

void DrawKeyHints() {
    // The last two keys as the keyboard's caps name them: ^ and the yen key
    // on a Japanese layout, = and \ elsewhere (the font draws U+005C as a
    // yen sign, so the fullwidth backslash stands for it).
    static const char* const kSlotKeys[11] = {" 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 ", " 9 ", " 0 ", " - "};
    const bool japanese = plat::JapaneseKeyLayout();
    auto label = [&](int i) -> const char* {
        if (i < 11) return kSlotKeys[i];
        if (i == 11) return japanese ? " ^ " : " = ";
        return japanese ? " ¥ " : "＼";
    };
    const Tehai& h = tehai[0];
    const int last = LastHandSlot();
    if (last < 0) return;
    const int below = H + L();
    // Backspace throws the tile just drawn: named only under one (the
    // dealer's fourteenth counts as its first draw, though sorted in).
    const SeatState& me = seatState[0];
    const bool drawn = DrawnTileApart(0) || (me.seatWind == 0 && !me.hasDiscarded && !me.hasCalled && last == 13);
    if (drawn) plat::DrawText(h.x[last], h.y[last] + below, "BS", palette.black);
    if (!seatState[0].isRiichi) {
        const int numbered = drawn ? last : last + 1;
        for (int i = 0; i < 13 && i < numbered; ++i)
            if (h.tile[i] != 0) plat::DrawText(h.x[i], h.y[i] + below, label(i), palette.black);
    }
    const int32_t c = tableCursors.hand;
    if (c < 0 || c > 14 || h.tile[c] == 0) return;
    for (int k = 1; k <= 2; ++k)
        Outline(h.x[c] - k, h.y[c] - k, h.x[c] + W() + k, h.y[c] + H + L() + k, palette.blue);
}

void DrawCallHighlight() {
    const LastDiscardMark& m = lastDiscardMark;
    const bool side = (m.orientation & 1) != 0;
    const int w = side ? L() : m.width, h = side ? m.width : L();
    const int r = FlashComponent(), g = FlashComponent(), b = FlashComponent();
    const uint32_t colour = plat::Color(r, g, b);
    Outline(m.x, m.y, m.x + w, m.y + h, colour);
    // Rings one pixel apart, as far out on every side.
    for (int i = 0; i < 3; ++i) Outline(m.x - 1 - i, m.y - 1 - i, m.x + w + 1 + i, m.y + h + 1 + i, colour);
}

void DrawDealerMark() {
    const int cell = assets.chitya[tableState.roundIndex & 3];
    const int w = assets.chityaW, h = assets.chityaH;
    switch (tableState.firstDealer & 3) {
    case 0: plat::DrawImageRotatedPivot(800 - w, 600 - h, 0, 0, 1.0, 0.0, cell, false); break;
    case 1: plat::DrawImageRotatedPivot(800, 0, w, h, 1.0, 3 * kPi / 2, cell, false); break;
    case 2: plat::DrawImageRotatedPivot(0, 0, w, h, 1.0, kPi, cell, false); break;
    // The left seat's at the top of its edge: the toggles' buttons hold the
    // bottom-left corner.
    default: plat::DrawImageRotatedPivot(0, 0, 0, h, 1.0, kPi / 2, cell, false); break;
    }
}

// The win turns ura indicators over above their stacks (entries 5, 7 … of
// the dead wall, stacks 2-6), where the opposite seat's stick lies.
bool UraRaised() {
    for (int e = 5; e < 14; e += 2)
        if (Wanpai[e].shown) return true;
    return false;
}

void DrawRiichiSticks() {
    // Pivots in the 100 stick's size; the 1000 stick is drawn.
    const int w = assets.stickW, h = assets.stickH;
    // Under raised ura indicators the opposite seat's stick moves left, over
    // the two stacks that are never raised.
    const int oppositeX = UraRaised() ? 360 - w / 2 - 3 : 360;
    const struct {
        int x, y, px, py;
        double angle;
    } kPlaces[4] = {{400, 360, 0, 0, 0.0},
                    {490, 296, 0, h, kPi / 2},
                    {oppositeX, 255, w, h, kPi},
                    {300, 300, w, 0, 3 * kPi / 2}};
    for (int seat = 0; seat < 4; ++seat) {
        if (!seatState[seat].isRiichi) continue;
        const auto& p = kPlaces[seat];
        plat::DrawImageRotatedPivot(p.x, p.y, p.px, p.py, 0.5, p.angle, assets.stick1000, false);
    }
}

void DrawDeadWall() {
    // Seven stacks left to right, the lower tile under the upper.
    for (int s = 0; s < 7; ++s) {
        for (int e = 2 * s + 1; e >= 2 * s; --e) {
            const WanpaiEntry& t = Wanpai[e];
            if (!t.taken) DrawPai(t.x, t.y, 0, t.image, 1, t.shown);
        }
    }
}

void DrawPortraits() {
    if (!portraitsShown) return;
    for (int seat = 1; seat < 4; ++seat) {
        PortraitSlot& p = portraitSlots[seat - 1];
        p.x = p.speaking ? p.speakingX : p.normalX;
        p.y = p.speaking ? p.speakingY : p.normalY;
        const CPU_MASTAR* o = OpponentAt(seat);
        if (!o || o->portraitNo < 0 || o->portraitNo >= kPortraits) continue;
        const int size = PortraitSize(p);
        plat::DrawImageStretched(p.x, p.y, p.x + size, p.y + size, assets.portrait[o->portraitNo], false);
    }
}

void DrawDealBanner() {
    const int x = flowState.bannerX, y = 300 - 48;
    const int cells[3] = {tableState.roundIndex & 3, 3 + tableState.dealNumber, 8};
    for (int i = 0; i < 3; ++i) {
        if (cells[i] < 0 || cells[i] > 8) continue;
        plat::DrawImage(x + 96 * i, y, assets.baFont[cells[i]], true);
    }
}

void DrawDrawBanner() {
    const int32_t kind = drawResult.drawKind;
    if (kind < 0 || kind >= kDrawBanners) return;
    plat::DrawImageRotated(400, 300, 1.0, flowState.drawBannerAngle, assets.drawBanner[kind], true);
}

void DrawTenpaiLabels() {
    for (int seat = 0; seat < 4; ++seat) {
        const char* label = seatState[seat].isTenpai ? "聴牌" : "ノーテン";
        const int w = plat::GetTextWidth(label);
        int x, y;
        if (seat == 0) {
            const int last = LastHandSlot();
            if (last < 0) continue;
            x = tehai[0].x[last] + W() + 8;
            y = tehai[0].y[last] + 10;
        } else {
            const PortraitSlot& p = portraitSlots[seat - 1];
            const int size = PortraitSize(p);
            x = p.x + (size - w) / 2;
            y = p.y + size - 20;
        }
        plat::DrawBox(x - 3, y - 2, x + w + 3, y + 18, palette.black, true);
        plat::DrawText(x, y, label, seatState[seat].isTenpai ? palette.yellow : palette.white);
    }
}

void DrawConfirmHint() {
    const int w = plat::GetTextWidth(kConfirmHint);
    const int x = 400 - w / 2, y = 574;
    plat::DrawBox(x - 6, y - 3, x + w + 6, y + 19, palette.black, true);
    plat::DrawText(x, y, kConfirmHint, palette.white);
}
