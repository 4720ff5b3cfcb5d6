// The helps at the table. The river marks come from the deal's events, so
// nothing here asks the table how a discard was made.
#include "app/table_aids.h"

#include <cstdio>

#include "app/assets.h"
#include "app/paint.h"
#include "app/platform/platform.h"
#include "app/preferences.h"
#include "app/scene.h"
#include "records/table_state.h"
#include "table/deal_events.h"

namespace {

// The slot a discard lands in: the river's first empty one (a called
// discard leaves its slot to the next).
int FirstEmptySlot(int seat) {
    for (int i = 0; i < 48; ++i)
        if (kawa[seat].tile[i] == 0) return i;
    return -1;
}

void OnRiverEvent(const DealEvent& e, void*) {
    RiverMarks& m = riverMarks;
    switch (e.kind) {
    case DealEventKind::DealStart:
    case DealEventKind::GameEnd:
        m = RiverMarks{{}, -1, -1};
        break;
    case DealEventKind::Discard: {
        // Heard before the tile lies in the river.
        if (e.seat < 0 || e.seat > 3) break;
        const int slot = FirstEmptySlot(e.seat);
        if (slot < 0) break;
        m.tsumogiri[e.seat][slot] = e.tsumogiri ? 1 : 0;
        m.lastSeat = e.seat;
        m.lastSlot = static_cast<int8_t>(slot);
        break;
    }
    case DealEventKind::Chi:
    case DealEventKind::Pon:
    case DealEventKind::OpenKan:
        m.lastSeat = m.lastSlot = -1;  // the last discard left the river
        break;
    default: break;
    }
}

constexpr const char* kWinds[4] = {"東", "南", "西", "北"};

// A tile straight from the draw: three quarters of the frame's brightness.
constexpr int kDarker = 190;

}  // namespace

void ListenForRiverMarks() { AddDealListener(OnRiverEvent); }

bool DrawRiverTileDarker(int seat, int slot) {
    if (!preferencesRecord.MarkDiscards || !riverMarks.tsumogiri[seat][slot]) return false;
    const int b = appState.drawBrightness * kDarker / 255;
    plat::SetDrawBrightness(b, b, b);
    return true;
}

void DrawLastDiscardMark() {
    if (!preferencesRecord.MarkDiscards) return;
    const int seat = riverMarks.lastSeat, slot = riverMarks.lastSlot;
    if (seat < 0 || seat > 3 || slot < 0 || slot >= 48) return;
    const Kawa& k = kawa[seat];
    if (k.tile[slot] == 0) return;
    const bool side = (k.orientation[slot] & 1) != 0;
    const int w = side ? tileMetrics.L : k.width[slot], h = side ? k.width[slot] : tileMetrics.L;
    const int x = k.x[slot], y = k.y[slot];
    // A yellow frame on the face inside a black one, clear of the flashing box.
    plat::DrawBox(x, y, x + w, y + h, palette.black, false);
    plat::DrawBox(x + 1, y + 1, x + w - 1, y + h - 1, palette.yellow, false);
    plat::DrawBox(x + 2, y + 2, x + w - 2, y + h - 2, palette.yellow, false);
}

void DrawTableInfo() {
    if (!preferencesRecord.ShowTableInfo) return;
    char text[48];
    for (int seat = 0; seat < 4; ++seat) {
        const SeatState& s = seatState[seat];
        std::snprintf(text, sizeof text, "%s %d", kWinds[s.seatWind & 3], s.score);
        const AidPlace p = kScorePlates[seat];
        const int w = plat::GetTextWidth(text);
        plat::DrawBox(p.x - 3, p.y - 2, p.x + w + 3, p.y + 18, palette.black, true);
        // The dealer's in yellow.
        plat::DrawText(p.x, p.y, text, s.seatWind == 0 ? palette.yellow : palette.white);
    }
    const TableState& t = tableState;
    std::snprintf(text, sizeof text, "%s%d局 %d本場 供託%d", kWinds[t.roundIndex & 3], t.dealNumber, t.repeatCounter,
                  t.riichiSticks);
    plat::DrawText(400 - plat::GetTextWidth(text) / 2, kDealLineY, text, palette.black);
}
