// 牌譜: the recorded game is read and every deal put in order when the scene
// opens; each deal's pictures are built into room made then, so that a step
// either way, in any frame after that, is a copy into the table records.
// ここから打つ hands the picture on show to the deal scenes; the deal comes
// back here, to the same picture, with the record still loaded.
#include "app/record_viewer.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/paint.h"
#include "app/platform/platform.h"
#include "app/preferences.h"
#include "app/record_view.h"
#include "app/scene.h"
#include "app/table_aids.h"
#include "cpu/cpu_mastar.h"
#include "table/record_library.h"
#include "table/record_replay.h"

namespace {

constexpr int KEY_UP = 200, KEY_LEFT = 203, KEY_RIGHT = 205, KEY_DOWN = 208;
constexpr int KEY_P = 25, KEY_D = 32, KEY_H = 35;
constexpr const char* kButtonLabels[kViewButtonCount] = {"前局", "◀", "▶", "次局", "手牌", "局一覧", "ここから打つ", "戻る"};
constexpr int kListRows = 12;

struct Viewer {
    ReplayGame game;
    std::vector<TableSnapshot> pictures;
    size_t deal = 0, step = 0;
    bool loaded = false, allOpen = false, listOpen = false, leaving = false;
    // ここから打つ: the picture on show can be played on; the fade towards
    // the deal scenes has started.
    bool playable = false, continuing = false;
    uint32_t continueScene = 0;
    int32_t listCursor = 0;
    char caption[160] = {};
    char failure[300] = {};
} viewer;

const char* RoundName(int32_t round) {
    static const char* const kNames[4] = {"東", "南", "西", "北"};
    return kNames[round & 3];
}

void Caption() {
    Viewer& v = viewer;
    const ReplayDeal& d = v.game.deals[v.deal];
    std::snprintf(v.caption, sizeof v.caption, "%s%d局%d本場 %zu/%zu 局%zu/%zu%s", RoundName(d.round), d.dealNumber,
                  d.record.honba, v.step + 1, v.pictures.size(), v.deal + 1, v.game.deals.size(), v.allOpen ? " 全" : "");
    // A game longer than its record: the last deal kept is not its end.
    if (v.game.cutPlayed > 0 && v.deal + 1 == v.game.deals.size()) {
        const size_t n = std::strlen(v.caption);
        std::snprintf(v.caption + n, sizeof v.caption - n, " 記録はここまで(全%d局)", v.game.cutPlayed);
    }
}

// The rivers' tsumogiri marks as the deal's actions up to the picture left
// them: a discard takes the river's first free slot, a call empties the last.
void MarkRivers() {
    const Viewer& v = viewer;
    RiverMarks& m = riverMarks;
    m = RiverMarks{{}, -1, -1};
    const std::vector<ReplayAction>& acts = v.game.deals[v.deal].actions;
    const int32_t upTo = v.pictures[v.step].action;
    int32_t used[4] = {};
    for (int32_t i = 1; i <= upTo && i < static_cast<int32_t>(acts.size()); ++i) {
        const ReplayAction& a = acts[static_cast<size_t>(i)];
        if (a.kind == ReplayAction::kDiscard && a.seat >= 0 && a.seat < 4 && used[a.seat] < 48) {
            m.tsumogiri[a.seat][used[a.seat]] = a.tsumogiri;
            m.lastSeat = a.seat;
            m.lastSlot = static_cast<int8_t>(used[a.seat]++);
        } else if (a.kind == ReplayAction::kCall && a.from >= 0 && a.from < 4 && used[a.from] > 0) {
            m.tsumogiri[a.from][--used[a.from]] = 0;
            m.lastSeat = m.lastSlot = -1;
        }
    }
}

// A game of the player against three of the regulars, by their names.
bool AgainstRegulars() {
    const ReplayGame& g = viewer.game;
    if (!g.hasHuman) return false;
    for (int32_t s = 1; s < 4; ++s)
        if (g.opponentIndex[s] == kNone) return false;
    return g.opponentIndex[1] != g.opponentIndex[2] && g.opponentIndex[1] != g.opponentIndex[3] &&
           g.opponentIndex[2] != g.opponentIndex[3];
}

void Show() {
    Viewer& v = viewer;
    RestoreSnapshot(v.game, v.deal, v.pictures[v.step], v.allOpen);
    MarkRivers();
    v.playable = AgainstRegulars() && (v.continueScene = ContinueScene(v.game, v.deal, v.pictures[v.step])) != 0;
    Caption();
}

// The deal's pictures, at its first or its last.
bool OpenDeal(size_t deal, bool atEnd) {
    Viewer& v = viewer;
    if (deal >= v.game.deals.size() || !BuildDealSnapshots(v.game, deal, v.pictures) || v.pictures.empty()) return false;
    v.deal = deal;
    v.step = atEnd ? v.pictures.size() - 1 : 0;
    Show();
    return true;
}

bool Load() {
    Viewer& v = viewer;
    v.loaded = false;
    v.failure[0] = 0;
    // As the list reads: a regular file, never a pipe's wait, within the size a record can have.
    std::string text;
    if (const RecordDamage d = ReadRecordText(recordViewRequest.path, text); d != RecordDamage::kNone) {
        std::snprintf(v.failure, sizeof v.failure, "牌譜を開けません(%s): %.200s", RecordDamageText(d), recordViewRequest.path);
        return false;
    }
    std::string why;
    if (!LoadReplayGame(text, v.game, &why)) {
        std::snprintf(v.failure, sizeof v.failure, "壊れた牌譜です: %.200s", why.c_str());
        return false;
    }
    for (int32_t s = 0; s < 4; ++s)
        for (int32_t i = 0; i < kOpponentCount; ++i)
            if (opponentTable[i] && v.game.names[s] == opponentTable[i]->name) v.game.opponentIndex[s] = i;
    v.pictures.clear();
    v.pictures.reserve(v.game.mostSteps);
    const size_t first = recordViewRequest.deal >= 0 ? static_cast<size_t>(recordViewRequest.deal) : 0;
    if (!OpenDeal(first < v.game.deals.size() ? first : 0, false)) {
        std::snprintf(v.failure, sizeof v.failure, "壊れた牌譜です: 局 %zu を並べられません", first + 1);
        return false;
    }
    v.loaded = true;
    return true;
}

void Move(int delta) {
    Viewer& v = viewer;
    if (delta > 0) {
        if (v.step + 1 < v.pictures.size()) ++v.step, Show();
        else OpenDeal(v.deal + 1, false);
    } else if (v.step > 0) {
        --v.step, Show();
    } else if (v.deal > 0) {
        OpenDeal(v.deal - 1, true);
    }
}

// The picture handed to the deal scenes once the fade has ended: the
// regulars at the strength the player has set, the deal's tune.
void PlayOn() {
    Viewer& v = viewer;
    for (CPU_MASTAR* o : opponentTable)
        if (o) o->strength = preferencesRecord.CpuStrength ? CPU_MASTAR::kStrong : CPU_MASTAR::kStandard;
    if (!ContinueDeal(v.game, v.deal, v.pictures[v.step], v.game.opponentIndex)) {
        v.continuing = false;
        appState.fadeInCounter = 255;
        return;
    }
    MarkRivers();
    waitAid = WaitAid{};
    waitAid.dirty = 1;
    bool riichi = false;
    for (const SeatState& s : seatState) riichi = riichi || s.isRiichi;
    PlayMusic(riichi ? MUSIC_TENSION : MUSIC_GAME, true);
    ChangeScene();
    appState.fadeInCounter = 255;
}

void Leave() {
    viewer.leaving = true;
    appState.nextSceneNumber = SCENE_RECORD_LIST;
    appState.fadeOutCounter = 255;
}

bool Key(int code) { return CheckInput(INPUT_KEY, code, true); }
bool Pad(uint32_t bit) { return CheckInput(INPUT_PAD, bit, true); }

int ClickedButton() {
    if (!CheckInput(INPUT_MOUSE, MOUSE_LEFT, true)) return -1;
    for (int b = 0; b < kViewButtonCount; ++b) {
        const ViewButtonBox r = RecordViewButtonBox(b);
        if (PointerIn(r.x, r.y, r.w, r.h)) return b;
    }
    return -1;
}

void ListStep() {
    Viewer& v = viewer;
    const int32_t n = static_cast<int32_t>(v.game.deals.size());
    if (Key(KEY_DOWN) || Pad(PAD_DOWN)) v.listCursor = (v.listCursor + 1) % n;
    if (Key(KEY_UP) || Pad(PAD_UP)) v.listCursor = (v.listCursor + n - 1) % n;
    if (Key(KEY_RETURN) || Pad(PAD_Z)) {
        v.listOpen = false;
        OpenDeal(static_cast<size_t>(v.listCursor), false);
    } else if (Key(KEY_ESCAPE) || Key(KEY_D) || Pad(PAD_X) || CheckInput(INPUT_MOUSE, MOUSE_RIGHT, true)) {
        v.listOpen = false;
    }
}

// A name as the list has room for: up to its first space (a family name),
// at most n characters, cut at a character's start.
void CutName(const std::string& name, int n, char* out, size_t size) {
    size_t end = 0;
    for (int k = 0; k < n && end < name.size(); ++k) {
        if (name[end] == ' ' || name.compare(end, 3, "　") == 0) break;
        ++end;
        while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80) ++end;
    }
    std::snprintf(out, size, "%.*s", static_cast<int>(end), name.c_str());
}

// How the deal ended, as viewers name it: the winner, ロン and the payer or
// ツモ, the points ("岡部 ロン←柏木 7700", "柏木 ツモ 2000/4000"); a
// drawn deal by its name.
void DealResult(const ReplayDeal& d, char* out, size_t size) {
    const ReplayGame& g = viewer.game;
    if (d.wins.empty()) {
        std::snprintf(out, size, "%s", d.resultName.c_str());
        return;
    }
    size_t used = 0;
    auto add = [&](const char* format, auto... args) {
        if (used < size) used += static_cast<size_t>(std::snprintf(out + used, size - used, format, args...));
    };
    char name[32];
    for (size_t w = 0; w < d.wins.size(); ++w) {
        const ReplayWin& win = d.wins[w];
        CutName(g.names[win.winner & 3], 4, name, sizeof name);
        add("%s%s ", w ? "・" : "", name);
        if (win.kind == WinKind::Ron || win.kind == WinKind::Chankan) {
            CutName(g.names[win.payer & 3], 4, name, sizeof name);
            add("ロン←%s %d", name, win.points);
        } else if (win.shareFromChild == win.shareFromDealer) {
            add("ツモ %dオール", win.shareFromChild);
        } else {
            add("ツモ %d/%d", win.shareFromChild, win.shareFromDealer);
        }
    }
}

// 局一覧: each deal, how it ended and every seat's change, the seats named
// over their columns.
void DrawDealList() {
    const Viewer& v = viewer;
    const int32_t n = static_cast<int32_t>(v.game.deals.size());
    const int32_t top = v.listCursor < kListRows ? 0 : v.listCursor - kListRows + 1;
    constexpr int kX = 40, kY = 112, kW = 720, kRowH = 24, kResultX = 150, kChangeX = 470, kChangeW = 72;
    plat::DrawBox(kX, kY, kX + kW, kY + 34 + kRowH * kListRows, palette.black, true);
    DrawBorder(kX, kY, kW, 34 + kRowH * kListRows);
    char line[160], name[32];
    plat::DrawText(kX + 12, kY + 8, "局", palette.grey);
    plat::DrawText(kResultX, kY + 8, "結果", palette.grey);
    for (int s = 0; s < 4; ++s) {
        CutName(v.game.names[s], 4, name, sizeof name);
        plat::DrawText(kChangeX + kChangeW * s + kChangeW - 8 - plat::GetTextWidth(name), kY + 8, name, palette.grey);
    }
    for (int32_t i = top; i < n && i < top + kListRows; ++i) {
        const ReplayDeal& d = v.game.deals[static_cast<size_t>(i)];
        const int y = kY + 32 + kRowH * (i - top);
        const uint32_t colour = i == v.listCursor ? palette.yellow : palette.white;
        std::snprintf(line, sizeof line, "%s%d局 %d本場", RoundName(d.round), d.dealNumber, d.record.honba);
        plat::DrawText(kX + 12, y, line, colour);
        DealResult(d, line, sizeof line);
        plat::DrawText(kResultX, y, line, colour);
        for (int s = 0; s < 4; ++s) {
            std::snprintf(line, sizeof line, d.deltas[s] > 0 ? "+%d" : "%d", d.deltas[s]);
            plat::DrawText(kChangeX + kChangeW * s + kChangeW - 8 - plat::GetTextWidth(line), y, line, colour);
        }
    }
}

void SetLayers() {
    DisplayLayers& l = displayLayers;
    const Viewer& v = viewer;
    l.layerTable = 1;
    l.layerRecordView = 1;
    const bool table = v.loaded;
    l.layerRestCount = l.layerTiles = l.layerDealerMark = l.layerRiichiSticks = l.layerDeadWall = table;
    l.layerPortraits = table;
    if (!table) return;
    const TableSnapshot& s = v.pictures[v.step];
    l.layerWinDisplay = s.winShown >= 0;
    l.layerScorePlates = l.layerPayments = s.paymentsShown;
    l.layerDrawBanner = s.drawShown;
    l.layerTenpaiLabels = s.drawShown && (s.drawResult.drawKind == 0 || s.drawResult.drawKind == 4);
    l.layerCallHighlight = 0;
}

}  // namespace

ViewButtonBox RecordViewButtonBox(int button) {
    // Each as wide as its label: the arrows narrow, ここから打つ twice the rest.
    constexpr int kWidths[kViewButtonCount] = {64, 36, 36, 64, 64, 64, 112, 64};
    constexpr int kH = 22, kGap = 4;
    int x = 800;
    for (int b = 0; b < kViewButtonCount; ++b) x -= kWidths[b] + kGap;
    for (int b = 0; b < button; ++b) x += kWidths[b] + kGap;
    return ViewButtonBox{x, 600 - kH - 2, kWidths[button], kH};
}

bool RecordViewCanPlay() { return viewer.loaded && viewer.playable; }

const char* RecordViewCaption() { return viewer.loaded ? viewer.caption : viewer.failure; }

void RecordViewEntry() {
    Viewer& v = viewer;
    v.listOpen = v.leaving = false;
    // Back from the deal played on: the same record, at the same picture.
    // (A deal left by its End button went to the title instead.)
    const bool back = v.continuing && flowState.continuedDeal;
    v.continuing = false;
    EndContinuedDeal();
    if (back) {
        PlayMusic(MUSIC_TITLE, true);
        appState.fadeInCounter = 255;
        if (v.loaded) {
            Show();
            SetLayers();
            return;
        }
    }
    // Fresh from the list, which faded out: fade in as every screen does.
    appState.fadeInCounter = 255;
    Load();
    SetLayers();
}

void RecordViewStep() {
    Viewer& v = viewer;
    if (v.continuing) {
        if (appState.fadeOutCounter <= 0) PlayOn();
        return;
    }
    if (v.leaving) {
        ChangeScene();
        return;
    }
    const int clicked = ClickedButton();
    if (Key(KEY_ESCAPE) || Pad(PAD_X) || CheckInput(INPUT_MOUSE, MOUSE_RIGHT, true) || clicked == kViewBack) {
        if (v.listOpen) v.listOpen = false;
        else Leave();
        SetLayers();
        return;
    }
    if (!v.loaded) {
        SetLayers();
        return;
    }
    if (v.listOpen) {
        ListStep();
    } else if (Key(KEY_RIGHT) || Key(KEY_DOWN) || Pad(PAD_RIGHT) || Pad(PAD_DOWN) || Pad(PAD_Z) || clicked == kViewNext ||
               inputState.wheel < 0) {
        Move(1);
    } else if (Key(KEY_LEFT) || Key(KEY_UP) || Pad(PAD_LEFT) || Pad(PAD_UP) || clicked == kViewPrev ||
               inputState.wheel > 0) {
        Move(-1);
    } else if (Key(KEY_PAGE_DOWN) || Pad(PAD_W) || clicked == kViewNextDeal) {
        OpenDeal(v.deal + 1, false);
    } else if (Key(KEY_PAGE_UP) || Pad(PAD_Q) || clicked == kViewPrevDeal) {
        if (v.step > 0) OpenDeal(v.deal, false);
        else if (v.deal > 0) OpenDeal(v.deal - 1, false);
    } else if (Key(KEY_H) || Pad(PAD_C) || clicked == kViewHands) {
        v.allOpen = !v.allOpen;
        Show();
    } else if (Key(KEY_D) || Pad(PAD_S) || clicked == kViewDeals) {
        v.listOpen = true;
        v.listCursor = static_cast<int32_t>(v.deal);
    } else if (Key(KEY_P) || Pad(PAD_A) || clicked == kViewPlay) {
        if (v.playable) {
            PlayEffect(assets.seDecide);
            v.continuing = true;
            appState.nextSceneNumber = static_cast<int32_t>(v.continueScene);
            appState.fadeOutCounter = 255;
        }
    }
    SetLayers();
}

void DrawRecordView() {
    const Viewer& v = viewer;
    if (!v.loaded) {
        plat::DrawBox(40, 260, 760, 320, palette.black, true);
        plat::DrawText(56, 280, v.failure[0] ? v.failure : "牌譜がありません", palette.white);
        return;
    }
    // Below the player's hand, left of the buttons: no tile or plate lies there.
    plat::DrawBox(0, 576, RecordViewButtonBox(0).x - 4, 598, palette.black, true);
    plat::DrawText(4, 579, v.caption, palette.white);
    for (int b = 0; b < kViewButtonCount; ++b) {
        const ViewButtonBox r = RecordViewButtonBox(b);
        const bool greyed = b == kViewPlay && !v.playable;
        plat::DrawBox(r.x, r.y, r.x + r.w, r.y + r.h, greyed ? palette.black : palette.darkGreen, true);
        DrawBorder(r.x, r.y, r.w, r.h);
        plat::DrawText(r.x + (r.w < 40 ? 10 : 6), r.y + 3, kButtonLabels[b], greyed ? palette.grey : palette.white);
    }
    if (!v.listOpen) return;
    DrawDealList();
}
