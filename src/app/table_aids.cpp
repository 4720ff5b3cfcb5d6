// The helps at the table. The river marks come from the deal's events, so
// nothing here asks the table how a discard was made.
#include "app/table_aids.h"

#include <cstdio>
#include <cstring>

#include "app/assets.h"
#include "app/deal_link.h"
#include "app/layers.h"
#include "app/paint.h"
#include "app/platform/platform.h"
#include "app/preferences.h"
#include "app/scene.h"
#include "records/table_state.h"
#include "rules/context.h"
#include "rules/hand.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/deal_context.h"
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
    waitAid.dirty = 1;
    // The player's own call or kan changes the hand: no waits until it waits again.
    if (e.seat == 0 && (e.kind == DealEventKind::Chi || e.kind == DealEventKind::Pon ||
                        e.kind == DealEventKind::OpenKan || e.kind == DealEventKind::AddedKan ||
                        e.kind == DealEventKind::ConcealedKan))
        waitAid.count = 0;
    switch (e.kind) {
    case DealEventKind::DealStart:
    case DealEventKind::GameEnd:
        m = RiverMarks{{}, -1, -1};
        waitAid = WaitAid{};
        waitAid.dirty = 1;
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

namespace {

constexpr int kLineH = 18, kPad = 3;
const AidBox& B = kTableInfoBand;

// The item's text; the side seats' plates in two lines.
void InfoText(int item, char* out, size_t size) {
    const TableState& t = tableState;
    if (item == kInfoDeal) {
        std::snprintf(out, size, "%s%d局", kWinds[t.roundIndex & 3], t.dealNumber);
    } else if (item == kInfoCounters) {
        std::snprintf(out, size, "%d本場\n供託%d", t.repeatCounter, t.riichiSticks);
    } else {
        const SeatState& s = seatState[item & 3];
        std::snprintf(out, size, (item & 1) ? "%s\n%d" : "%s %d", kWinds[s.seatWind & 3], s.score);
    }
}

// The widest line's width.
int TextWidth(const char* text) {
    char line[48];
    int widest = 0;
    for (const char* p = text; *p;) {
        const char* end = std::strchr(p, '\n');
        const size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
        std::snprintf(line, sizeof line, "%.*s", static_cast<int>(n), p);
        const int w = plat::GetTextWidth(line);
        if (w > widest) widest = w;
        p += n + (end ? 1 : 0);
    }
    return widest;
}

}  // namespace

AidBox TableInfoBox(int item, char* out) {
    char text[48];
    InfoText(item, text, sizeof text);
    if (out) std::memcpy(out, text, sizeof text);
    const int w = TextWidth(text) + 2 * kPad;
    const int lines = std::strchr(text, '\n') ? 2 : 1;
    const int h = lines * kLineH;
    const int left = B.x + 2, right = B.x + B.w - 2, top = B.y + 1, bottom = B.y + B.h - 2;
    // The player's and the opposite seat's plates right of their riichi
    // sticks, the side seats' clear of theirs: no stick is ever covered.
    switch (item) {
    case 0: return AidBox{472, bottom - h, w, h};
    case 1: return AidBox{right - w, 290, w, h};
    case 2: return AidBox{428, top, w, h};
    case 3: return AidBox{left, 290, w, h};
    case kInfoDeal: return AidBox{left, top, w, h};
    default: return AidBox{left, bottom - h, w, h};
    }
}

void DrawTableInfo() {
    if (!preferencesRecord.ShowTableInfo) return;
    char text[48];
    for (int item = 0; item < kInfoItemCount; ++item) {
        const AidBox b = TableInfoBox(item, text);
        plat::DrawBox(b.x, b.y, b.x + b.w, b.y + b.h, palette.black, true);
        // The dealer's plate in yellow.
        const bool dealer = item < 4 && seatState[item].seatWind == 0;
        char* second = std::strchr(text, '\n');
        if (second) *second++ = 0;
        plat::DrawText(b.x + kPad, b.y + 1, text, dealer ? palette.yellow : palette.white);
        if (second) plat::DrawText(b.x + kPad, b.y + 1 + kLineH, second, dealer ? palette.yellow : palette.white);
    }
}

namespace {

// The engine's scratch for the aid's questions; never the deal's own.
RulesContext aidContext;

// Copies of a kind the player can see: the own hand, every river, every
// meld and the dora indicators turned over.
int SeenByPlayer(int32_t kind) {
    int seen = 0;
    for (int i = 0; i < 15; ++i) seen += tehai[0].tile[i] != 0 && Kind(tehai[0].tile[i]) == kind;
    for (int s = 0; s < 4; ++s) {
        for (int i = 0; i < 48; ++i) seen += kawa[s].tile[i] != 0 && Kind(kawa[s].tile[i]) == kind;
        for (int i = 0; i < 64; ++i) seen += fuuroView[s].tile[i] != 0 && Kind(fuuroView[s].tile[i]) == kind;
    }
    for (const WanpaiEntry& w : Wanpai) seen += w.shown && !w.taken && w.tile != 0 && Kind(w.tile) == kind;
    return seen;
}

}  // namespace

namespace {

void UpdateWaitsAfterDiscards(int32_t* counts, int n) {
    WaitAid& a = waitAid;
    a.dirty = 0;
    const SeatState& s = seatState[0];
    for (int slot = 0; slot < 15; ++slot) {
        a.afterCount[slot] = 0;
        a.afterFuriten[slot] = 0;
        const int32_t t = tehai[0].tile[slot];
        if (t == 0 || Kind(t) >= 44) continue;
        const int32_t gone = Kind(t);
        --counts[gone];
        const uint64_t mask = WaitMask(counts, n == 14);
        ++counts[gone];
        int8_t& c = a.afterCount[slot];
        for (int32_t k = 1; k < 44 && c < kMaxWaits; ++k) {
            if (!(mask >> k & 1)) continue;
            const int unseen = 4 - SeenByPlayer(k);
            a.afterKinds[slot][c] = static_cast<int8_t>(k);
            a.afterUnseen[slot][c] = static_cast<int8_t>(unseen < 0 ? 0 : unseen);
            ++c;
            // The tile about to go is among the discards too.
            if (s.discardedKinds[k] || k == gone) a.afterFuriten[slot] = 1;
        }
        if (c > 0 && s.riichiFuriten) a.afterFuriten[slot] = 1;
    }
}

}  // namespace

void UpdateWaitAid() {
    WaitAid& a = waitAid;
    const SeatState& seat = seatState[0];
    if (seat.passFuriten != a.passFuriten || seat.riichiFuriten != a.riichiFuriten) a.dirty = 1;
    if (!a.dirty || !preferencesRecord.ShowWaits) return;
    a.passFuriten = seat.passFuriten;
    a.riichiFuriten = seat.riichiFuriten;
    int32_t counts[44] = {};
    int n = 0;
    for (int i = 0; i < 15; ++i) {
        const int32_t t = tehai[0].tile[i];
        if (t == 0 || Kind(t) >= 44) continue;
        ++counts[Kind(t)];
        ++n;
    }
    // On the player's own draw the waits before it stand, and each discard
    // tells what it would leave.
    if (n % 3 == 2) {
        UpdateWaitsAfterDiscards(counts, n);
        return;
    }
    if (n % 3 != 1) return;
    a.dirty = 0;
    a.count = 0;
    a.furiten = a.noYaku = 0;
    const uint64_t mask = WaitMask(counts, n == 13);
    const SeatState& s = seatState[0];
    bool anyYaku = false;
    for (int32_t k = 1; k < 44 && a.count < kMaxWaits; ++k) {
        if (!(mask >> k & 1)) continue;
        const int unseen = 4 - SeenByPlayer(k);
        a.kinds[a.count] = static_cast<int8_t>(k);
        a.unseen[a.count] = static_cast<int8_t>(unseen < 0 ? 0 : unseen);
        ++a.count;
        if (s.discardedKinds[k]) a.furiten = 1;
        if (!anyYaku && JudgeWin(aidContext, 0, k, WinKind::Ron)) anyYaku = true;
    }
    if (a.count == 0) return;
    if (s.riichiFuriten || s.passFuriten) a.furiten = 1;
    a.noYaku = anyYaku ? 0 : 1;
}

namespace {

void DrawWaitPlate(const char* label, int count, const int8_t* kinds, const int8_t* unseen, bool furiten,
                   bool noYaku) {
    const int x0 = kWaitsX, y0 = kWaitsY;
    int x = x0 + 4 + plat::GetTextWidth(label) + 4;
    const int right = x + kWaitStep * count + (furiten ? 72 : 0) + (noYaku ? 56 : 0);
    plat::DrawBox(x0, y0, right, y0 + 34, palette.black, true);
    plat::DrawText(x0 + 4, y0 + 9, label, palette.white);
    char digit[8];
    for (int i = 0; i < count; ++i) {
        const int image = GetPaiImageIndex(kinds[i]);
        if (image >= 0 && image < kPaiImages)
            plat::DrawImageStretched(x, y0 + 4, x + 18, y0 + 30, assets.paiUp[image], false);
        std::snprintf(digit, sizeof digit, "%d", unseen[i]);
        // None left: the wait is dead, in grey.
        plat::DrawText(x + 19, y0 + 14, digit, unseen[i] > 0 ? palette.white : palette.grey);
        x += kWaitStep;
    }
    if (furiten) {
        plat::DrawText(x + 2, y0 + 9, "フリテン", palette.red);
        x += 72;
    }
    if (noYaku) plat::DrawText(x + 2, y0 + 9, "役なし", palette.yellow);
}

}  // namespace

namespace {

// The hand slot of the riichi list's entry under the cursor, or -1.
int32_t RiichiEntrySlot() {
    const int32_t e = tableCursors.choice;
    if (e < 0 || e >= dealContext.ReachSutehaiCount || e >= 14) return -1;
    const int32_t tile = dealContext.ReachSutehaiList[e];
    for (int32_t slot = 0; slot < 15; ++slot)
        if (tehai[0].tile[slot] == tile) return slot;
    return -1;
}

void DrawWaitsAfter(int32_t slot) {
    const WaitAid& a = waitAid;
    if (slot < 0 || slot > 14 || tehai[0].tile[slot] == 0 || a.afterCount[slot] <= 0) return;
    DrawWaitPlate(kWaitsAfterLabel, a.afterCount[slot], a.afterKinds[slot], a.afterUnseen[slot],
                  a.afterFuriten[slot] != 0, false);
}

}  // namespace

void DrawWaitAid() {
    const WaitAid& a = waitAid;
    if (!preferencesRecord.ShowWaits) return;
    // Choosing a discard, or the riichi tile: what the one under the cursor would leave.
    if (displayLayers.layerKeyHints) {
        DrawWaitsAfter(tableCursors.hand);
        return;
    }
    if (sceneNumber == SCENE_RIICHI_CHOICE) {
        DrawWaitsAfter(RiichiEntrySlot());
        return;
    }
    if (a.count > 0) DrawWaitPlate("待ち", a.count, a.kinds, a.unseen, a.furiten != 0, a.noYaku != 0);
}
