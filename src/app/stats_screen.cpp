// The statistics screen: worked out once the last record is read, drawn
// from the shelf's figures with boxes and text alone.
#include "app/stats_screen.h"

#include <cstdio>
#include <cstdlib>

#include "app/assets.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/paint.h"
#include "app/platform/platform.h"
#include "app/record_shelf.h"
#include "app/scene.h"

namespace {

// A dark green fill with the border drawn over it. DrawBorder takes a width and height, so the
// corners are turned into a size here.
void Panel(int x1, int y1, int x2, int y2) {
    plat::DrawBox(x1, y1, x2, y2, palette.darkGreen, true);
    DrawBorder(x1, y1, x2 - x1, y2 - y1);
}

void FormatPoints(char* out, size_t size, double points) {
    // Rounds half away from zero, then drops the sign. The minus sign is added only when the
    // rounded value is not zero: -0.4 gives "0", and -12345.6 gives -12346, printed as "-12,346".
    const long long v = std::llabs(static_cast<long long>(points < 0 ? points - 0.5 : points + 0.5));
    const char* sign = points <= -0.5 ? "-" : "";
    if (v >= 1000)
        std::snprintf(out, size, "%s%lld,%03lld", sign, v / 1000, v % 1000);
    else
        std::snprintf(out, size, "%s%lld", sign, v);
}

// A line two pixels wide, point by point (the drawing has boxes only).
void DrawLine(int x0, int y0, int x1, int y1, uint32_t colour) {
    // Bresenham's walk, with dy kept negative so that err = dx + dy. Each step paints a 2×2 filled
    // box at the current point. Both endpoints are painted, because the endpoint test comes after
    // the box.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plat::DrawBox(x0, y0, x0 + 2, y0 + 2, colour, true);
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void Figure(int row, const char* label, const char* value) {
    // The label sits at the left edge of the figures column. The value is right-aligned so that it
    // ends 300 pixels to the right.
    const int y = kStatsFiguresY + row * kStatsLineH;
    plat::DrawText(kStatsFiguresX, y, label, palette.white);
    plat::DrawText(kStatsFiguresX + 300 - plat::GetTextWidth(value), y, value, palette.white);
}

void DrawFigures(const RecordStats& st) {
    char v[48];
    std::snprintf(v, sizeof v, "%d（%d局）", st.games, st.deals);
    Figure(0, "対局数", v);
    std::snprintf(v, sizeof v, "%.2f", st.averagePlace);
    Figure(1, "平均順位", v);
    FormatPoints(v, sizeof v, st.averageScore);
    Figure(2, "平均持ち点", v);
    std::snprintf(v, sizeof v, "%.1f%%", st.winRate * 100);
    Figure(3, "和了率", v);
    std::snprintf(v, sizeof v, "%.1f%%", st.dealInRate * 100);
    Figure(4, "放銃率", v);
    std::snprintf(v, sizeof v, "%.1f%%", st.riichiRate * 100);
    Figure(5, "立直率", v);
    std::snprintf(v, sizeof v, "%.1f%%", st.callRate * 100);
    Figure(6, "副露率", v);
    FormatPoints(v, sizeof v, st.averageWon);
    Figure(7, "平均和了点", v);
    FormatPoints(v, sizeof v, st.averagePaid);
    Figure(8, "平均放銃点", v);
}

uint32_t PlaceColour(int k) {
    const uint32_t colours[4] = {palette.yellow, palette.green, palette.paysIn, palette.red};
    // The index is masked to 0-3, so any k picks one of the four colours.
    return colours[k & 3];
}

void DrawPlaceBars(const RecordStats& st) {
    plat::DrawText(416, 64, "順位分布", palette.yellow);
    char text[32];
    for (int k = 0; k < 4; ++k) {
        const int y = kStatsBarY0 + k * kStatsBarStep;
        std::snprintf(text, sizeof text, "%d位", k + 1);
        plat::DrawText(416, y + 4, text, palette.white);
        // With no games the share is 0 instead of a division by zero. For example, 3 first places
        // in 12 games give 0.25, and 0.25 × 220 rounds to a 55-pixel bar.
        const double share = st.games > 0 ? static_cast<double>(st.placeCounts[k]) / st.games : 0.0;
        const int w = static_cast<int>(share * kStatsBarMaxW + 0.5);
        // The track an outline only: a share of 0 % is an empty frame, not a bar.
        plat::DrawBox(kStatsBarX, y, kStatsBarX + kStatsBarMaxW, y + kStatsBarH, palette.grey, false);
        if (w > 0) plat::DrawBox(kStatsBarX, y, kStatsBarX + w, y + kStatsBarH, PlaceColour(k), true);
        std::snprintf(text, sizeof text, "%.1f%%", share * 100);
        plat::DrawText(kStatsBarX + kStatsBarMaxW + 8, y + 4, text, palette.white);
    }
}

void DrawRivals(const RecordStats& st) {
    plat::DrawText(kStatsFiguresX, 316, "対戦相手別", palette.yellow);
    plat::DrawText(kStatsFiguresX, 340, "相手", palette.grey);
    plat::DrawText(kStatsFiguresX + 124, 340, "対局", palette.grey);
    plat::DrawText(kStatsFiguresX + 180, 340, "上位率", palette.grey);
    plat::DrawText(kStatsFiguresX + 244, 340, "順位 自/相", palette.grey);
    char text[48];
    // At most kStatsRivalRows rivals are listed, taken from the front of st.rivals.
    const int rows = static_cast<int>(st.rivals.size()) < kStatsRivalRows ? static_cast<int>(st.rivals.size())
                                                                          : kStatsRivalRows;
    for (int i = 0; i < rows; ++i) {
        const RivalFigures& r = st.rivals[static_cast<size_t>(i)];
        const int y = kStatsRivalY0 + i * 24;
        plat::DrawText(kStatsFiguresX, y, r.name.c_str(), palette.white);
        std::snprintf(text, sizeof text, "%d", r.games);
        // The games column is right-aligned to end at +156, and the rate column at +228.
        plat::DrawText(kStatsFiguresX + 156 - plat::GetTextWidth(text), y, text, palette.white);
        // Shows the share of games with the player placed above this rival as a whole percent, or
        // 0 % when there are no games.
        std::snprintf(text, sizeof text, "%.0f%%", r.games > 0 ? 100.0 * r.playerAbove / r.games : 0.0);
        plat::DrawText(kStatsFiguresX + 228 - plat::GetTextWidth(text), y, text, palette.white);
        std::snprintf(text, sizeof text, "%.2f/%.2f", r.playerPlace, r.rivalPlace);
        plat::DrawText(kStatsFiguresX + 244, y, text, palette.white);
    }
}

void DrawRecentPlot(const RecordStats& st) {
    char text[48];
    std::snprintf(text, sizeof text, "直近%d戦の順位", kRecentGames);
    plat::DrawText(416, 316, text, palette.yellow);
    for (int place = 1; place <= 4; ++place) {
        const int y = StatsPlotY(place);
        std::snprintf(text, sizeof text, "%d", place);
        plat::DrawText(kStatsPlotX - 24, y - 8, text, palette.white);
        plat::DrawBox(kStatsPlotX, y, kStatsPlotX + kStatsPlotW + 1, y + 1, palette.grey, true);
    }
    // The segments are drawn before the dots, so each dot covers the joints of the line. With
    // fewer than two recent games, no segment is drawn.
    for (int i = 0; i + 1 < st.recentCount; ++i)
        DrawLine(StatsPlotX(i), StatsPlotY(st.recent[i]), StatsPlotX(i + 1), StatsPlotY(st.recent[i + 1]),
                 palette.yellow);
    for (int i = 0; i < st.recentCount; ++i) {
        const int x = StatsPlotX(i), y = StatsPlotY(st.recent[i]);
        plat::DrawBox(x - 3, y - 3, x + 4, y + 4, palette.white, true);
    }
}

}  // namespace

// Game 0 sits at kStatsPlotX and game kRecentGames-1 sits at kStatsPlotX+284, with the games
// spaced evenly between them.
int StatsPlotX(int i) { return kStatsPlotX + i * kStatsPlotW / (kRecentGames - 1); }
int StatsPlotY(int place) {
    // The place is clamped to 1-4 first. Places 1 to 4 then map to y = 350, 406, 462 and 518.
    const int p = place < 1 ? 1 : place > 4 ? 4 : place;
    return kStatsPlotY + (p - 1) * kStatsPlotH / 3;
}

// Shows the stats layer in place of the table and starts the fade-in. StatsScreenStep waits until
// fadeInCounter has fallen to 0 before it accepts input.
void InitStatsScreen() {
    ReloadRecordsIfChanged();
    statsScreen.state = kScreenFadeIn;
    displayLayers.layerTable = 0;
    displayLayers.layerStats = 1;
    appState.fadeInCounter = 255;
}

void StatsScreenStep() {
    // Loaded records are taken on every step, including during the fade-in, so the reading goes on
    // behind it.
    TakeLoadedRecords();
    if (statsScreen.state == kScreenFadeIn) {
        if (appState.fadeInCounter <= 0) statsScreen.state = kScreenActive;
        return;
    }
    // The input is checked only once the screen is active. Escape, pad X or a right click returns
    // to the title.
    if (CheckInput(INPUT_KEY, KEY_ESCAPE, true) || CheckInput(INPUT_PAD, PAD_X, true) ||
        CheckInput(INPUT_MOUSE, MOUSE_RIGHT, true))
        SwitchScene(SCENE_RETURN_TO_TITLE);
}

void DrawStatsScreen() {
    const RecordShelf& s = recordShelf;
    const RecordStats& st = s.stats;
    plat::DrawBox(0, 0, plat::kScreenWidth, plat::kScreenHeight, palette.felt, true);
    Panel(40, 8, 760, 48);
    plat::DrawText(52, 14, "成績", palette.white, assets.font24, palette.black);
    Panel(40, 56, 396, 300);
    Panel(404, 56, 760, 300);
    Panel(40, 308, 396, 544);
    Panel(404, 308, 760, 544);
    Panel(40, 552, 760, 588);
    char line[96];
    // There are three cases. While reading, progress is shown with a negative total drawn as 0.
    // Once reading is complete with no games, a notice is shown. Otherwise the four blocks of
    // figures are drawn.
    if (!s.complete) {
        std::snprintf(line, sizeof line, "読み込み中 %d/%d", static_cast<int>(s.games.size()), s.total < 0 ? 0 : s.total);
        plat::DrawText(kStatsFiguresX, kStatsFiguresY, line, palette.white);
    } else if (st.games == 0) {
        plat::DrawText(kStatsFiguresX, kStatsFiguresY, "記録された対局がありません", palette.white);
    } else {
        DrawFigures(st);
        DrawPlaceBars(st);
        DrawRivals(st);
        DrawRecentPlot(st);
    }
    if (s.complete) {
        // The cut count appears only when it is above zero.
        if (st.cut > 0)
            std::snprintf(line, sizeof line, "破損 %d　打切 %d　観戦 %d", st.damaged, st.cut, st.withoutPlayer);
        else
            std::snprintf(line, sizeof line, "破損 %d　観戦 %d", st.damaged, st.withoutPlayer);
        // Right-aligned to end 16 pixels inside the title panel's right edge at 760.
        plat::DrawText(760 - 16 - plat::GetTextWidth(line), 20, line, palette.white);
    }
    plat::DrawText(54, 562, "Esc・右クリック 戻る", palette.white);
}
