// The list of recorded games: cursor and scroll by keys, pad, wheel and
// pointer; the viewer opened through its request; back to the title.
#include "app/record_list.h"

#include <cstdio>
#include <cstring>

#include "app/assets.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/paint.h"
#include "app/platform/platform.h"
#include "app/record_shelf.h"
#include "app/record_view.h"
#include "app/scene.h"

namespace {

int32_t RowCount() { return static_cast<int32_t>(recordShelf.games.size()); }

// Keeps the cursor within the rows read and the window over the cursor.
void Clamp() {
    RecordListState& l = recordList;
    const int32_t n = RowCount();
    if (l.cursor >= n) l.cursor = n - 1;
    if (l.cursor < 0) l.cursor = 0;
    if (l.top > l.cursor) l.top = l.cursor;
    if (l.top < l.cursor - (kRecordRows - 1)) l.top = l.cursor - (kRecordRows - 1);
    const int32_t lastTop = n > kRecordRows ? n - kRecordRows : 0;
    if (l.top > lastTop) l.top = lastTop;
    if (l.top < 0) l.top = 0;
}


void Open(int32_t row) {
    if (row < 0 || row >= RowCount()) return;
    const GameSummary& g = recordShelf.games[static_cast<size_t>(row)];
    // Only a sound record opens (a cut one too), and only by a path the request can hold.
    if ((!g.Sound() && !g.Cut()) || g.path.size() >= sizeof recordViewRequest.path) {
        PlayEffect(assets.seCancel);
        return;
    }
    std::memcpy(recordViewRequest.path, g.path.c_str(), g.path.size() + 1);
    recordViewRequest.deal = 0;
    PlayEffect(assets.seDecide);
    appState.fadeOutCounter = 255;
    appState.nextSceneNumber = SCENE_RECORD_VIEW;
    recordList.state = kScreenLeaving;
}

// The window moved by the wheel; the cursor stays on a row in view.
void Scroll(int32_t rows) {
    RecordListState& l = recordList;
    const int32_t n = RowCount();
    const int32_t lastTop = n > kRecordRows ? n - kRecordRows : 0;
    l.top += rows;
    if (l.top > lastTop) l.top = lastTop;
    if (l.top < 0) l.top = 0;
    if (l.cursor < l.top) l.cursor = l.top;
    if (l.cursor > l.top + kRecordRows - 1) l.cursor = l.top + kRecordRows - 1;
}

bool ListInput() {
    RecordListState& l = recordList;
    bool moved = false;
    auto step = [&](int32_t by) {
        if (RowCount() == 0) return;
        l.cursor += by;
        Clamp();
        PlayEffect(assets.seCursor);
        moved = true;
    };
    if (RepeatAllows(PAD_UP, l.repeatCounter)) step(-1);
    else if (RepeatAllows(PAD_DOWN, l.repeatCounter)) step(1);
    if (CheckInput(INPUT_KEY, KEY_PAGE_UP, true)) step(-kRecordPageRows);
    if (CheckInput(INPUT_KEY, KEY_PAGE_DOWN, true)) step(kRecordPageRows);
    if (CheckInput(INPUT_KEY, KEY_HOME, true)) step(-RowCount());
    if (CheckInput(INPUT_KEY, KEY_END, true)) step(RowCount());
    if (inputState.wheel != 0) Scroll(-inputState.wheel * kRecordWheelRows);

    if (CheckInput(INPUT_KEY, KEY_ESCAPE, true) || CheckInput(INPUT_PAD, PAD_X, true) ||
        CheckInput(INPUT_MOUSE, MOUSE_RIGHT, true)) {
        SwitchScene(SCENE_RETURN_TO_TITLE);  // which fades out itself
    } else if (CheckInput(INPUT_PAD, PAD_Z, true) || CheckInput(INPUT_KEY, KEY_RETURN, true)) {
        Open(l.cursor);
    } else if (CheckInput(INPUT_MOUSE, MOUSE_LEFT, true)) {
        const int32_t row = RecordRowAt(inputState.pointerX, inputState.pointerY);
        if (row >= 0) {
            l.cursor = row;
            Open(row);
        }
    } else if (PointerMoved()) {
        const int32_t row = RecordRowAt(inputState.pointerX, inputState.pointerY);
        if (row >= 0) l.cursor = row;
    }
    return moved;
}

// "32,400", "-1,200"
void FormatScore(char* out, size_t size, int32_t score) {
    const long long v = score < 0 ? -static_cast<long long>(score) : score;
    if (v >= 1000)
        std::snprintf(out, size, "%s%lld,%03lld", score < 0 ? "-" : "", v / 1000, v % 1000);
    else
        std::snprintf(out, size, "%s%lld", score < 0 ? "-" : "", v);
}

constexpr uint32_t kPlaceColours = 4;

}  // namespace

void InitRecordList() {
    ReloadRecordsIfChanged();
    RecordListState& l = recordList;
    // Back from the viewer on the same reading: the same row, in the same place.
    if (l.generation != recordShelf.generation) {
        l.cursor = l.top = 0;
        l.generation = recordShelf.generation;
    }
    l.state = kScreenFadeIn;
    l.repeatCounter = 0;
    displayLayers.layerTable = 0;
    displayLayers.layerRecordList = 1;
    appState.fadeInCounter = 255;
}

void RecordListStep() {
    RecordListState& l = recordList;
    TakeLoadedRecords();
    Clamp();
    bool moved = false;
    switch (l.state) {
    case kScreenFadeIn:
        if (appState.fadeInCounter <= 0) l.state = kScreenActive;
        break;
    case kScreenActive:
        moved = ListInput();
        break;
    default:
        ChangeScene();
        break;
    }
    l.repeatCounter = NextRepeatCounter(l.repeatCounter, moved);
}

int32_t RecordRowAt(int x, int y) {
    for (int32_t r = 0; r < kRecordRows; ++r) {
        const int32_t row = recordList.top + r;
        if (row >= RowCount()) break;
        if (HitTest(x, y, 1, 1, kRecordListX + 6, kRecordRowY0 + r * kRecordRowH, kRecordListW - 24, kRecordRowH)) return row;
    }
    return -1;
}

void DrawRecordList() {
    const RecordShelf& s = recordShelf;
    const RecordListState& l = recordList;
    plat::DrawBox(0, 0, plat::kScreenWidth, plat::kScreenHeight, palette.felt, true);
    // Heading and the count (or the progress of the reading).
    plat::DrawBox(kRecordListX, 8, kRecordListX + kRecordListW, 48, palette.darkGreen, true);
    DrawBorder(kRecordListX, 8, kRecordListW, 40);
    plat::DrawText(kRecordListX + 12, 14, "牌譜", palette.white, assets.font24, palette.black);
    char line[96];
    if (!s.complete)
        std::snprintf(line, sizeof line, "読み込み中 %d/%d", RowCount(), s.total < 0 ? 0 : s.total);
    else if (s.damaged > 0)
        std::snprintf(line, sizeof line, "%d 対局（破損 %d）", RowCount(), s.damaged);
    else
        std::snprintf(line, sizeof line, "%d 対局", RowCount());
    plat::DrawText(kRecordListX + kRecordListW - 16 - plat::GetTextWidth(line), 20, line, palette.white);

    const int panelY = 52, panelH = kRecordRowY0 + kRecordRows * kRecordRowH + 8 - panelY;
    plat::DrawBox(kRecordListX, panelY, kRecordListX + kRecordListW, panelY + panelH, palette.darkGreen, true);
    DrawBorder(kRecordListX, panelY, kRecordListW, panelH);
    const int headY = 62;
    plat::DrawText(kRecordDateX, headY, "日時", palette.yellow);
    plat::DrawText(kRecordNamesX, headY, "対戦相手", palette.yellow);
    plat::DrawText(kRecordPlaceX, headY, "順位", palette.yellow);
    plat::DrawText(kRecordScoreX, headY, "持ち点", palette.yellow);

    if (s.complete && RowCount() == 0)
        plat::DrawText(kRecordNamesX, kRecordRowY0 + 4, "記録された対局がありません", palette.white);
    const uint32_t placeColour[kPlaceColours] = {palette.yellow, palette.white, palette.white, palette.paysOut};
    for (int32_t r = 0; r < kRecordRows; ++r) {
        const int32_t row = l.top + r;
        if (row >= RowCount()) break;
        const GameSummary& g = s.games[static_cast<size_t>(row)];
        const int y = kRecordRowY0 + r * kRecordRowH;
        if (row == l.cursor)
            plat::DrawBox(kRecordListX + 6, y, kRecordListX + kRecordListW - 18, y + kRecordRowH, palette.blue, true);
        const int ty = y + 4;
        plat::DrawText(kRecordDateX, ty, g.date.c_str(), palette.white);
        if (!g.Sound() && !g.Cut()) {
            plat::DrawText(kRecordNamesX, ty, g.fileName.c_str(), palette.grey);
            std::snprintf(line, sizeof line, "破損: %s", RecordDamageText(g.damage));
            plat::DrawText(kRecordPlaceX - 120, ty, line, palette.paysOut);
            continue;
        }
        // The opponents; a game the player did not sit in shows all four.
        const char* names[4];
        int n = 0;
        for (int seat = 0; seat < 4; ++seat)
            if (seat != g.player) names[n++] = g.names[seat].c_str();
        if (n == 3)
            std::snprintf(line, sizeof line, "%s・%s・%s", names[0], names[1], names[2]);
        else
            std::snprintf(line, sizeof line, "%s・%s・%s・%s", names[0], names[1], names[2], names[3]);
        plat::DrawText(kRecordNamesX, ty, line, palette.white);
        if (g.Cut()) {  // the game's end is not in the record: no place, no score
            plat::DrawText(kRecordPlaceX, ty, "打切", palette.paysOut);
            std::snprintf(line, sizeof line, "%d局まで", g.cutKept);
            plat::DrawText(kRecordScoreX + 80 - plat::GetTextWidth(line), ty, line, palette.grey);
            continue;
        }
        if (g.player < 0 || g.player > 3) {
            plat::DrawText(kRecordPlaceX, ty, "観戦", palette.grey);
            continue;
        }
        const int32_t place = g.places[g.player];
        std::snprintf(line, sizeof line, "%d位", place);
        plat::DrawText(kRecordPlaceX, ty, line, place >= 1 && place <= 4 ? placeColour[place - 1] : palette.white);
        FormatScore(line, sizeof line, g.finalScores[g.player]);
        plat::DrawText(kRecordScoreX + 80 - plat::GetTextWidth(line), ty, line, palette.white);
    }
    // The scroll bar: where the window stands among every row.
    const int32_t n = RowCount();
    if (n > kRecordRows) {
        const int barX = kRecordListX + kRecordListW - 14, barY = kRecordRowY0, barH = kRecordRows * kRecordRowH;
        plat::DrawBox(barX, barY, barX + 6, barY + barH, palette.black, true);
        const int thumbH = barH * kRecordRows / n < 8 ? 8 : barH * kRecordRows / n;
        const int thumbY = barY + (barH - thumbH) * l.top / (n - kRecordRows);
        plat::DrawBox(barX, thumbY, barX + 6, thumbY + thumbH, palette.white, true);
    }
    // The keys.
    plat::DrawBox(kRecordListX, 548, kRecordListX + kRecordListW, 584, palette.darkGreen, true);
    DrawBorder(kRecordListX, 548, kRecordListW, 36);
    plat::DrawText(kRecordListX + 14, 558, "↑↓ 選択　PageUp/PageDown 移動　Enter・クリック 再生　Esc・右クリック 戻る",
                   palette.white);
}
