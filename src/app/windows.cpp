// The result, prompt and score windows over the table.
#include "app/windows.h"

#include "app/deal_link.h"

#include <cmath>
#include <cstdio>

#include "app/assets.h"
#include "app/layers.h"
#include "app/mjai_link.h"
#include "app/paint.h"
#include "app/platform/platform.h"
#include "cpu/cpu_mastar.h"
#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/score.h"
#include "rules/tiles.h"
#include "rules/yaku.h"
#include "table/deal_context.h"

namespace {

constexpr const char* kButtonLabels[kButtonCount] = {
    "リーチ[F1]", "上がり[F2]", "ポン[F3]", "カン[F4]", "チー[F5]", "パス", "Score", "Option", "End",
};
constexpr const char* kRoundNames[4] = {"東", "南", "西", "北"};

int W() { return tileMetrics.W; }
int L() { return tileMetrics.L; }
constexpr int H = kPaiTopHeight;

// The flashing box's colour comes from a generator of its own: the game's
// generator is game state, and a run that draws must play the same game as
// one that does not.
uint32_t flashState = 0x9e3779b9u;
int FlashChannel() {
    flashState ^= flashState << 13;
    flashState ^= flashState >> 17;
    flashState ^= flashState << 5;
    return 100 + static_cast<int>(flashState % 101);
}

void DrawFlashBox(int x, int y0) {
    const uint32_t c = plat::Color(FlashChannel(), FlashChannel(), FlashChannel());
    plat::DrawBox(x, y0, x + W(), y0 + H + L(), c, false);
    plat::DrawBox(x + 1, y0 + 1, x + W() - 1, y0 - 1 + H + L(), c, false);
}

// Four blue outlines round a box, the cursor of the bar and the lists.
void DrawCursorOutline(int x, int y, int w, int h) {
    for (int k = 1; k <= 4; ++k) plat::DrawBox(x - k, y - k, x + w + k, y + h + k, palette.blue, false);
}

// A tile code as a face index; nothing is drawn for a code that names no tile.
int Image(int32_t code) {
    if (code == 0) return kNone;
    return GetPaiImageIndex(code);
}

void DrawStanding(int x, int y, int32_t code) { DrawPai(x, y, 0, Image(code), 0, 1); }

// The dora shown for an indicator: its successor, as a plain kind.
void DrawDora(int x, int y, int32_t indicator) {
    if (indicator == 0) return;
    DrawStanding(x, y, GetNextPai(indicator));
}

int RedCountOfSuit(int32_t kind) {
    switch (kind) {
    case 5: return optionRecord.RedManCount;
    case 15: return optionRecord.RedPinCount;
    case 25: return optionRecord.RedSouCount;
    default: return 0;
    }
}

// The tile a kan shows fourth: a set stores only three of its four.
int32_t KanFourthTile(const Mentsu& m) {
    const int32_t kind = Kind(m.tile[0]);
    return RedCountOfSuit(kind) == 4 ? kind | 0x40 : kind;
}

}  // namespace

const char* SeatPlateName(int seat) {
    if (seat == 0) return "あなた";
    if (seat < 0 || seat > 3) return "";
    const int32_t o = seatState[seat].opponentIndex;
    if (o < 0 || o >= kOpponentCount || !opponentTable[o]) return "";
    if (!MjaiSeatPlaying(seat)) return opponentTable[o]->name;
    // An outside AI plays the regular's seat: said beside the name.
    static char names[4][48];
    std::snprintf(names[seat], sizeof names[seat], "%s AI", opponentTable[o]->name);
    return names[seat];
}

namespace {

// Who won and how, at the band's right end: the names in the small font
// (its glyphs cover every name), the kind of win large.
void DrawWinner() {
    const int32_t winner = winResult.winner, payer = winResult.payer;
    plat::DrawText(556, 8, winResult.isTsumo ? "ツモ" : "ロン", palette.yellow, assets.font24, palette.black);
    plat::DrawText(612, 14, SeatPlateName(winner), palette.white);
    if (winResult.isTsumo) return;
    char text[64];
    std::snprintf(text, sizeof text, "放銃　%s", SeatPlateName(payer));
    plat::DrawText(556, 44, text, palette.white);
}

void DrawDoraBand() {
    plat::DrawBox(40, 3, 760, 75, palette.black, true);
    DrawBorder(40, 3, 720, 72);
    plat::DrawText(68, 8, "ドラ", palette.yellow, assets.font24, palette.black);
    DrawDora(120, 8, Wanpai[4].tile);
    if (optionRecord.KanDora)
        for (int k = 1; k <= 4; ++k)
            if (Wanpai[k - 1].taken) DrawDora(120 + k * W(), 8, Wanpai[4 + 2 * k].tile);
    DrawWinner();
    const int32_t winner = winResult.winner;
    if (winner < 0 || winner > 3 || !seatState[winner].isRiichi) return;
    if (optionRecord.UraDora) {
        plat::DrawText(340, 8, "裏ドラ", palette.yellow, assets.font24, palette.black);
        DrawDora(420, 8, Wanpai[5].tile);
    }
    if (optionRecord.KanUraDora)
        for (int k = 1; k <= 4; ++k)
            if (Wanpai[k - 1].taken) DrawDora(420 + k * W(), 8, Wanpai[5 + 2 * k].tile);
}

// Seven pairs and the thirteen-tile shapes: one frame, fourteen tiles.
void DrawSpecialHand() {
    const RulesContext& cx = dealContext;
    plat::DrawImage(400 - assets.specialFrameW / 2, 80, assets.specialFrame, true);
    const int32_t* tiles = cx.AgariShape == kShapeChiitoi ? &cx.ChiitoiList[0][0] : cx.KokushiList;
    bool flashed = false;
    for (int k = 0; k < 14; ++k) {
        const int x = 211 + k * (W() + 2);
        DrawStanding(x, 92, tiles[k]);
        if (!flashed && tiles[k] != 0 && Kind(tiles[k]) == Kind(cx.AgariPaiCopy)) {
            DrawFlashBox(x, 92);
            flashed = true;
        }
    }
}

// The standard shape: four set frames and the pair's, the fu of each below.
void DrawStandardHand() {
    const RulesContext& cx = dealContext;
    const AgariScoreRecord& a = cx.AgariScore;
    const int f = assets.setFrameW;
    const int winKind = Kind(cx.AgariPaiCopy);
    bool flashed = false;
    // The winning tile flashes on the first place, in drawing order, that
    // fits the wait: a side tile of a set, the middle of a closed wait, or
    // the pair of a single wait.
    auto flash = [&](int x, int32_t code, bool fits) {
        if (flashed || !fits || code == 0 || Kind(code) != winKind) return;
        DrawFlashBox(x, 84);
        flashed = true;
    };
    char text[16];
    int fx = 400 - (5 * f + 25) / 2;
    for (int k = 0; k < 5; ++k, fx += f + 5) {
        plat::DrawImage(fx, 80, assets.setFrame, true);
        if (k < 4) {
            const Mentsu& m = cx.AgariMentsu[k];
            if (m.setKind != 0) {
                const bool kan = m.setKind == kSetKan;
                const int laid = m.openState == kOpen ? 1 : 0;
                const int x0 = fx + f / 2 - (kan ? 2 * W() : 3 * (W() / 2));
                for (int t = 0; t < 3; ++t) {
                    const int x = x0 + t * W();
                    DrawPai(x, 84, 0, Image(m.tile[t]), laid, 1);
                    const bool fits = t == 1 ? cx.MachiType == kMachiKanchan
                                             : cx.MachiType != kMachiTanki && cx.MachiType != kMachiKanchan;
                    flash(x, m.tile[t], fits);
                }
                if (kan) DrawPai(x0 + 3 * W(), 84, 0, Image(KanFourthTile(m)), laid, 1);
            }
            std::snprintf(text, sizeof text, "%d", a.mentsuFu[k]);
        } else {
            for (int t = 0; t < 2; ++t) {
                const int x = fx + f / 2 - W() + t * W();
                DrawStanding(x, 84, cx.AgariJanto[t]);
                flash(x, cx.AgariJanto[t], cx.MachiType == kMachiTanki);
            }
            std::snprintf(text, sizeof text, "%d", a.jantoFu);
        }
        plat::DrawText(fx + f / 2 - 12, assets.setFrameH + 48, text, palette.white, assets.font24,
                       palette.black);
    }
}

// One yaku row: its name and its han (役満 past 99).
void DrawYakuRow(int y, const char* name, int32_t han) {
    char text[32];
    plat::DrawText(44, y, name, palette.white, assets.font24, palette.black);
    if (han > 99)
        std::snprintf(text, sizeof text, "役満");
    else
        std::snprintf(text, sizeof text, "%2d飜", han);
    plat::DrawText(220, y, text, palette.white, assets.font24, palette.black);
}

// 役牌 as the judge counts it, one row per set: "役牌 中", "場風 東",
// "自風 南". Nothing is drawn (false) unless the sets give the judge's han.
bool DrawYakuhaiRows(int* y, int32_t han) {
    static const char* const kDragons[3] = {"役牌 白", "役牌 發", "役牌 中"};
    static const char* const kSeat[4] = {"自風 東", "自風 南", "自風 西", "自風 北"};
    static const char* const kRound[4] = {"場風 東", "場風 南", "場風 西", "場風 北"};
    const RulesContext& cx = dealContext;
    const char* rows[8];
    int n = 0;
    for (const Mentsu& m : cx.AgariMentsu) {
        if (m.setKind != kSetTriplet && m.setKind != kSetKan) continue;
        const int32_t k = Kind(m.tile[0]);
        if (k == 39 || k == 41 || k == 43) {
            rows[n++] = kDragons[(k - 39) / 2];
        } else if (k >= 31 && k <= 37) {
            const int32_t wind = (k - 31) / 2;
            if (cx.Question.seatWind == wind) rows[n++] = kSeat[wind];
            if (cx.Question.roundWind == wind) rows[n++] = kRound[wind];
        }
    }
    if (n != han) return false;
    for (int i = 0; i < n; ++i, *y += 24) DrawYakuRow(*y, rows[i], 1);
    return true;
}

// The points: a ron's value; a tsumo's shares and the total they make.
void DrawPoints() {
    const WinResult& w = winResult;
    char text[48];
    int32_t total = w.points;
    if (w.isTsumo) {
        if (w.dealerWon) {
            total = 3 * w.shareFromChild;
            std::snprintf(text, sizeof text, "%dオール", w.shareFromChild);
        } else {
            total = 2 * w.shareFromChild + w.shareFromDealer;
            std::snprintf(text, sizeof text, "%d/%d", w.shareFromChild, w.shareFromDealer);
        }
        plat::DrawText(580 - plat::GetTextWidth(text, assets.font24), 520, text, palette.white, assets.font24,
                       palette.black);
    }
    std::snprintf(text, sizeof text, "%6d点", total);
    plat::DrawText(600, 520, text, palette.paysIn, assets.font24, palette.black);
}

void DrawScorePanel() {
    const AgariScoreRecord& a = dealContext.AgariScore;
    plat::DrawBox(40, 200, 760, 560, palette.black, true);
    DrawBorder(40, 200, 720, 360);
    char text[32];
    int y = 204;
    for (int i = 0; i < a.yaku.count && i < 100; ++i) {
        const int32_t id = a.yaku.id[i];
        if (id < 0 || id >= 50) continue;
        if (id == kYakuYakuhai && a.yaku.han[i] < 100 && DrawYakuhaiRows(&y, a.yaku.han[i])) continue;
        if (id != kYakuDora) {
            DrawYakuRow(y, YakuTable[id].name, a.yaku.han[i]);
            y += 24;
            continue;
        }
        // The dora row counts three things a player checks apart: the
        // indicators' dora, the red fives and the ura dora, a row each.
        const int32_t red = CountAkaDora(dealContext);
        const int32_t ura = winResult.winner >= 0 && winResult.winner < 4 ? CountUraDora(dealContext) : 0;
        const int32_t counts[3] = {a.yaku.han[i] - red - ura, red, ura};
        const char* names[3] = {YakuTable[id].name, "赤ドラ", "裏ドラ"};
        for (int k = 0; k < 3; ++k) {
            if (counts[k] <= 0) continue;
            DrawYakuRow(y, names[k], counts[k]);
            y += 24;
        }
    }
    const bool yakuman = a.yaku.hanSum >= 100;
    const int32_t fu = RoundFu(a.totalFu);
    if (!yakuman) {
        y = 204;
        for (int i = 0; i < a.fuLineCount && i < 8; ++i, y += 24) {
            plat::DrawText(590, y, a.line[i].name, palette.green, assets.font24, palette.black);
            std::snprintf(text, sizeof text, "%2d符", a.line[i].fu);
            plat::DrawText(680, y, text, palette.white, assets.font24, palette.black);
        }
        // The rows and the sets' fu add up to the sum, rounded up as the
        // points are counted: both shown.
        plat::DrawText(590, y, "計", palette.green, assets.font24, palette.black);
        std::snprintf(text, sizeof text, "%2d符", a.totalFu);
        plat::DrawText(680, y, text, palette.white, assets.font24, palette.black);
        y += 24;
        plat::DrawText(650, y, "→", palette.green, assets.font24, palette.black);
        std::snprintf(text, sizeof text, "%2d符", fu);
        plat::DrawText(680, y, text, palette.white, assets.font24, palette.black);
    }
    plat::DrawText(452, 424, a.limitName, palette.red, assets.font48);
    if (!yakuman) {
        std::snprintf(text, sizeof text, "%2d符 %2d飜", fu, a.yaku.hanSum);
        plat::DrawText(600, 472, text, palette.white, assets.font24, palette.black);
    }
    DrawPoints();
}

int StickImage(int32_t kind) {
    switch (kind) {
    case 1: return assets.stick1000;
    case 2: return assets.stick5000;
    case 3: return assets.stick10000;
    default: return assets.stick100;
    }
}

// Inside the rectangle through the four plate centres, grown by 32.
// The flow moves the sticks; here each is drawn where it is.
void DrawStick(const TenbouParticle& p) {
    const StickPoint at = StickPosition(p);
    plat::DrawImageRotated(at.x, at.y, 0.5, p.spin, StickImage(p.kind), true);
}

}  // namespace

void InitLayoutTables() {
    constexpr int32_t kX[4] = {296, 528, 296, 64};
    constexpr int32_t kY[4] = {420, 240, 64, 240};
    for (int s = 0; s < 4; ++s) {
        layoutTables.plateX[s] = kX[s];
        layoutTables.plateY[s] = kY[s];
    }
}

void UpdateResultWindowLayers() {
    DisplayLayers& l = displayLayers;
    const int32_t state = flowState.state;
    switch (sceneNumber) {
    case SCENE_WIN:
        l.layerWinDisplay = state == kWinWindow;
        l.layerScorePlates = l.layerPayments = l.layerSticks = 0;
        break;
    case SCENE_PAYMENT:
        l.layerScorePlates = 1;
        l.layerPayments = state == kPayAmounts || state == kPaySticks;
        l.layerSticks = state == kPaySticks;
        // The plates would lie over the win's yaku and fu: the window,
        // confirmed already, stays down under the new scores.
        l.layerWinDisplay = 0;
        break;
    case SCENE_DRAWN_DEAL:
        l.layerWinDisplay = l.layerScorePlates = l.layerPayments = l.layerSticks = 0;
        break;
    default:
        break;
    }
}

bool ActionBarLit() {
    const ActionBar& bar = actionBar;
    return !bar.open && sceneNumber == SCENE_DISCARD && tableState.turnSeat == 0 &&
           (bar.enabled[kButtonRiichi] || bar.enabled[kButtonWin] || bar.enabled[kButtonKan]);
}

void DrawActionBar() {
    const ActionBar& bar = actionBar;
    displayLayers.layerScorePlates = 0;
    if (!bar.open && !ActionBarLit()) return;
    // A lit bar is its buttons alone, under the hand's key hints: no frame,
    // no cursor (the keys still belong to the hand), no side panel.
    const int B = assets.menubarH;
    if (bar.open) plat::DrawImageRotated(400, 600 - B / 2, 1.0, 0.0, assets.menubar, true);
    for (int b = 0; b < kButtonCount; ++b) {
        const int x = bar.x[b], y = bar.y, w = bar.width[b], h = bar.height;
        const bool on = bar.enabled[b] != 0;
        plat::DrawBox(x, y, x + w, y + h, on ? palette.black : palette.white, true);
        plat::DrawText(x + 2, y + 2, kButtonLabels[b], on ? palette.white : palette.grey);
    }
    if (!bar.open) return;
    const int32_t cursor = tableCursors.bar;
    if (cursor >= 0 && cursor < kButtonCount) DrawCursorOutline(bar.x[cursor], bar.y, bar.width[cursor], bar.height);

    // The side panel (the deal, sticks on the table, the repeat count), in
    // the strip left of the left seat's melds, clear of the player's hand.
    char text[32];
    const int px = kSidePanel.x, py = kSidePanel.y, pw = kSidePanel.w, ph = kSidePanel.h;
    plat::DrawBox(px, py, px + pw, py + ph, palette.black, true);
    DrawBorder(px, py, pw, ph);
    const int32_t round = tableState.roundIndex & 3;
    std::snprintf(text, sizeof text, "%s%d局", kRoundNames[round], tableState.dealNumber);
    plat::DrawText(px + 7, py + 7, text, palette.white);
    plat::DrawImageStretched(px + 6, py + 33, px + 28, py + 39, assets.stick1000, false);
    std::snprintf(text, sizeof text, "×%d", tableState.riichiSticks);
    plat::DrawText(px + 30, py + 28, text, palette.white);
    plat::DrawImageStretched(px + 6, py + 57, px + 28, py + 63, assets.stick100, false);
    std::snprintf(text, sizeof text, "×%d", tableState.repeatCounter);
    plat::DrawText(px + 30, py + 52, text, palette.white);

    // Resting on "Score" shows the plates, drawn later in this frame.
    displayLayers.layerScorePlates = bar.open && tableCursors.bar == kButtonScore;
}

namespace {

int ChoiceCount() {
    const int n = activeChoices.count;
    return n < 0 ? 0 : n > 15 ? 15 : n;
}

// The list's panel: as wide as its entries, at least 120, centred.
int ChoicePanelWidth() {
    const int a = ChoiceCount() * activeChoices.entryWidth;
    return a < 120 ? 120 : a;
}

int ChoicePanelTop() { return 558 - L() - H; }

}  // namespace

ChoiceBox ChoiceEntryBox(int32_t e) {
    return {400 - ChoicePanelWidth() / 2 + e * activeChoices.entryWidth, ChoicePanelTop() + 32};
}

void DrawChoiceList() {
    const ChoiceList& l = activeChoices;
    const int count = ChoiceCount();
    const int a = ChoicePanelWidth();
    const int xl = 400 - a / 2;
    const int yt = ChoicePanelTop();
    plat::DrawBox(xl, yt, xl + a, 600, palette.black, true);
    plat::DrawText(xl, yt, l.title, palette.white);
    for (int i = 0; i < count; ++i) {
        const ChoiceBox box = ChoiceEntryBox(i);
        const int x = box.x, y = box.y;
        if (l.tilesPerEntry == 3) {
            const int g = l.entryWidth / 2 + x - (L() + 2 * W()) / 2;
            DrawPai(g, y + L() - W(), 1, l.image[3 * i], 1, 1);
            DrawPai(g + L(), y, 0, l.image[3 * i + 1], 1, 1);
            DrawPai(g + L() + W(), y, 0, l.image[3 * i + 2], 1, 1);
        } else {
            DrawPai(l.entryWidth / 2 + x - W() / 2, y, 0, l.image[i], 1, 1);
        }
        plat::DrawBox(x, y, x + l.entryWidth, y + l.entryHeight, palette.white, false);
    }
    if (tableCursors.choice >= 0 && tableCursors.choice < count) {
        const ChoiceBox box = ChoiceEntryBox(tableCursors.choice);
        DrawCursorOutline(box.x, box.y, l.entryWidth, l.entryHeight);
    }
}

void DrawWinDisplay() {
    DrawDoraBand();
    const int32_t shape = dealContext.AgariShape;
    if (shape == kShapeChiitoi || shape == kShapeKokushi)
        DrawSpecialHand();
    else
        DrawStandardHand();
    DrawScorePanel();
}

void DrawScorePlates() {
    char text[16];
    for (int s = 0; s < 4; ++s) {
        const int x = layoutTables.plateX[s], y = layoutTables.plateY[s];
        plat::DrawBox(x, y, x + kPlateW, y + kPlateH, palette.darkGreen, true);
        DrawBorder(x, y, kPlateW, kPlateH);
        plat::DrawText(x + 8, y + 8, SeatPlateName(s), palette.white);
        std::snprintf(text, sizeof text, "%d", seatState[s].score);
        plat::DrawText(x + 8, y + 32, text, palette.white);
    }
}

void DrawPayments() {
    char text[16];
    for (int s = 0; s < 4; ++s) {
        int32_t paid = 0, received = 0;
        for (int o = 0; o < 4; ++o) {
            paid += paymentTable.pay[s][o];
            received += paymentTable.pay[o][s];
        }
        const int x = layoutTables.plateX[s] + 8, y = layoutTables.plateY[s] + 72;
        if (paid > 0) {
            std::snprintf(text, sizeof text, "- %d", paid);
            plat::DrawText(x, y, text, palette.paysOut);
        } else if (received > 0) {
            // The deposits won ride on a payment; alone they show nothing.
            std::snprintf(text, sizeof text, "+ %d", received + paymentTable.bonus[s]);
            plat::DrawText(x, y, text, palette.paysIn);
        }
    }
}

void DrawTenbou() {
    for (const TenbouLane& lane : tenbouLanes) {
        const int used = lane.used < 0 ? 0 : lane.used > kTenbouLane ? kTenbouLane : lane.used;
        for (int i = 0; i < used; ++i)
            if (lane.stick[i].active) DrawStick(lane.stick[i]);
    }
}
