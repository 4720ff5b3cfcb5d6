// 牌譜 and 成績 through the real frame loop: entered from the title, the
// records read off the frame, the list drawn newest first with damaged rows,
// its cursor and scroll by keys, wheel and pointer, the viewer's request, the
// way back to the same row without a reload (and with one when logs/ has
// changed), and the statistics with their bars and plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/assets.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/paint.h"
#include "app/record_list.h"
#include "app/record_shelf.h"
#include "app/record_view.h"
#include "app/scene.h"
#include "app/stats_screen.h"
#include "app/title.h"
#include "harness.h"
#include "probes.h"
#include "record_fixtures.h"

namespace {

namespace fs = std::filesystem;
using record_fixtures::kRows;

constexpr int kTitleItemX = 330;
int TitleItemY(int item) { return 408 + 32 * item + 8; }

class RecordScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        record_fixtures::MakeLogs(h.dir());
        ASSERT_EQ(0, h.Start());
        h.Step(2);
    }
    // From the title, until every record is read and the fade-in is over.
    void Enter(int item, uint32_t scene) {
        h.Click(kTitleItemX, TitleItemY(item));
        for (int i = 0; i < 2000 && (sceneNumber != scene || !recordShelf.complete || appState.fadeInCounter > 0); ++i)
            h.Step();
        ASSERT_EQ(scene, sceneNumber);
        ASSERT_TRUE(recordShelf.complete);
        h.Step(2);
    }
    int RowY(int row) const { return kRecordRowY0 + (row - recordList.top) * kRecordRowH; }
    // The last frame, kept: a text probe draws over the back buffer.
    void Keep() { frame = h.Screen(); }
    uint32_t Pixel(int x, int y) const { return frame[static_cast<size_t>(y) * plat::kScreenWidth + x] & 0xffffff; }
    // The screens stand at the brightness a fade-in leaves (250 of 255).
    bool Shows(int x, int y, uint32_t colour) const { return probes::Close(Pixel(x, y), colour, 8); }
    double TextAt(int x, int y, const char* text, uint32_t colour, uint32_t ground) const {
        return probes::TextMatch(frame, x, y, text, colour, plat::kDefaultFont, 0, ground);
    }
    AppHarness h;
    std::vector<uint32_t> frame;
};

TEST_F(RecordScreensTest, TheListShowsTheGamesNewestFirstAndTheDamagedOnesWithTheirReason) {
    Enter(kTitleRecords, SCENE_RECORD_LIST);
    ASSERT_EQ(static_cast<size_t>(kRows), recordShelf.games.size());
    EXPECT_EQ(record_fixtures::kDamaged, recordShelf.damaged);
    EXPECT_EQ("20261205-100000.json", recordShelf.games[0].fileName);
    EXPECT_EQ("broken.json", recordShelf.games[kRows - 1].fileName);
    h.ScreenshotNextFrame("record-list");
    h.Step();
    Keep();
    const uint32_t blue = palette.blue & 0xffffff, green = palette.darkGreen & 0xffffff;
    // The cursor's row is blue, the next one not.
    EXPECT_TRUE(Shows(kRecordListX + 8, RowY(0) + 1, blue));
    EXPECT_TRUE(Shows(kRecordListX + 8, RowY(1) + 1, green));
    EXPECT_GT(TextAt(kRecordDateX, RowY(0) + 4, "2026-12-05 10:00", palette.white, palette.blue), 0.9);
    // The player's place and score in the first game, the opponents by name.
    const GameSummary& first = recordShelf.games[0];
    char text[64];
    std::snprintf(text, sizeof text, "%d位", first.places[first.player]);
    const uint32_t placeColour = first.places[first.player] == 1 ? palette.yellow
                                 : first.places[first.player] == 4 ? palette.paysOut : palette.white;
    EXPECT_GT(TextAt(kRecordPlaceX, RowY(0) + 4, text, placeColour, palette.blue), 0.9);
    EXPECT_GT(TextAt(kRecordNamesX, RowY(0) + 4, "柏木・岡部・森下", palette.white, palette.blue), 0.9);
    // A game the player did not sit in, and a damaged record.
    EXPECT_GT(TextAt(kRecordPlaceX, RowY(5) + 4, "観戦", palette.grey, palette.darkGreen), 0.9);
    EXPECT_GT(TextAt(kRecordPlaceX - 120, RowY(6) + 4, "破損: 牌譜の形式ではありません", palette.paysOut, palette.darkGreen), 0.9);
    EXPECT_GT(TextAt(kRecordPlaceX - 120, RowY(8) + 4, "破損: 点数の移動が合いません", palette.paysOut, palette.darkGreen), 0.9);
    EXPECT_GT(TextAt(kRecordListX + kRecordListW - 16 - plat::GetTextWidth("31 対局（破損 5）"), 20, "31 対局（破損 5）",
                     palette.white, palette.darkGreen),
              0.9);
    // More rows than fit: the scroll bar's thumb stands at the top.
    EXPECT_TRUE(Shows(kRecordListX + kRecordListW - 12, kRecordRowY0 + 2, 0xffffff));
    EXPECT_TRUE(Shows(kRecordListX + kRecordListW - 12, kRecordRowY0 + kRecordRows * kRecordRowH - 4, 0));
}

// While the worker reads, the heading counts the records read of those found.
TEST_F(RecordScreensTest, TheProgressLineCountsTheRecordsRead) {
    Enter(kTitleRecords, SCENE_RECORD_LIST);
    recordShelf.complete = 0;
    recordShelf.total = 4567;
    plat::ClearScreen();
    DrawRecordList();
    Keep();
    const char* progress = "読み込み中 31/4567";
    EXPECT_GT(TextAt(kRecordListX + kRecordListW - 16 - plat::GetTextWidth(progress), 20, progress, palette.white,
                     palette.darkGreen),
              0.9);
    h.Step();  // the next frame finds the reading finished
    EXPECT_TRUE(recordShelf.complete);
    EXPECT_EQ(kRows, recordShelf.total);
}

TEST_F(RecordScreensTest, KeysWheelAndPointerMoveTheCursorAndTheWindow) {
    Enter(kTitleRecords, SCENE_RECORD_LIST);
    struct Move {
        const char* what;
        void (*act)(AppHarness&);
        int cursor, top;
    };
    const Move moves[] = {
        {"down", [](AppHarness& h) { h.TapPad(PAD_DOWN); }, 1, 0},
        {"page down", [](AppHarness& h) { h.TapKey(KEY_PAGE_DOWN); }, 1 + kRecordPageRows, 1 + kRecordPageRows - (kRecordRows - 1)},
        {"end", [](AppHarness& h) { h.TapKey(KEY_END); }, kRows - 1, kRows - kRecordRows},
        {"down at the end", [](AppHarness& h) { h.TapPad(PAD_DOWN); }, kRows - 1, kRows - kRecordRows},
        {"page up", [](AppHarness& h) { h.TapKey(KEY_PAGE_UP); }, kRows - 1 - kRecordPageRows, kRows - 1 - kRecordPageRows},
        {"home", [](AppHarness& h) { h.TapKey(KEY_HOME); }, 0, 0},
        {"up at the top", [](AppHarness& h) { h.TapPad(PAD_UP); }, 0, 0},
        // The wheel moves the window; the cursor keeps to a row in view.
        {"wheel down", [](AppHarness& h) { h.Wheel(-1); }, kRecordWheelRows, kRecordWheelRows},
        {"wheel far down", [](AppHarness& h) { h.Wheel(-20); }, kRows - kRecordRows, kRows - kRecordRows},
        {"wheel up", [](AppHarness& h) { h.Wheel(2); }, kRows - kRecordRows, kRows - kRecordRows - 2 * kRecordWheelRows},
        {"pointer over a row", [](AppHarness& h) { h.SetMouse(300, kRecordRowY0 + 5 * kRecordRowH + 12); h.Step(); },
         kRows - kRecordRows - 2 * kRecordWheelRows + 5, kRows - kRecordRows - 2 * kRecordWheelRows},
    };
    for (const Move& m : moves) {
        h.Step(8);  // past the repeat rule
        m.act(h);
        EXPECT_EQ(m.cursor, recordList.cursor) << m.what;
        EXPECT_EQ(m.top, recordList.top) << m.what;
    }
    EXPECT_EQ(SCENE_RECORD_LIST, sceneNumber);
}

TEST_F(RecordScreensTest, ASoundRecordOpensTheViewerWhichComesBackToTheSameRow) {
    Enter(kTitleRecords, SCENE_RECORD_LIST);
    h.TapKey(KEY_END);
    h.Step(8);
    h.TapPad(PAD_UP);  // the empty file: not a game
    const int damaged = recordList.cursor;
    ASSERT_FALSE(recordShelf.games[static_cast<size_t>(damaged)].Sound());
    h.TapKey(KEY_RETURN);
    EXPECT_EQ(assets.seCancel, plat::LastSoundPlayed());
    h.Step(40);
    EXPECT_EQ(SCENE_RECORD_LIST, sceneNumber);

    // A click on a sound row: the request names its file, the scene fades to the viewer.
    h.TapKey(KEY_HOME);
    h.Wheel(-1);
    const int row = 4;
    h.Click(300, RowY(row) + 12);
    EXPECT_EQ(row, recordList.cursor);
    EXPECT_STREQ(("logs/" + recordShelf.games[row].fileName).c_str(), recordViewRequest.path);
    EXPECT_EQ(0, recordViewRequest.deal);
    for (int i = 0; i < 40 && sceneNumber == SCENE_RECORD_LIST; ++i) h.Step();
    ASSERT_EQ(SCENE_RECORD_VIEW, sceneNumber);
    // The viewer fades in to full brightness: the table's green, the
    // caption's white, as the list's fade-out left the screen black.
    h.Step(40);
    EXPECT_GE(appState.drawBrightness, 245);
    Keep();
    int bright = 0;
    for (int y = 0; y < 600; y += 10)
        for (int x = 0; x < 800; x += 10) bright += probes::Luminance(Pixel(x, y)) > 0.05;
    EXPECT_GT(bright, 800) << "the viewer stands dark";
    h.ScreenshotNextFrame("record-viewer-from-the-list");
    h.Step();

    // The viewer returns: the same row in the same place, nothing read again.
    const uint32_t generation = recordShelf.generation;
    const int top = recordList.top;
    appState.nextSceneNumber = SCENE_RECORD_LIST;
    ChangeScene();
    h.Step();
    EXPECT_EQ(SCENE_RECORD_LIST, sceneNumber);
    EXPECT_EQ(generation, recordShelf.generation);
    EXPECT_TRUE(recordShelf.complete);
    EXPECT_EQ(row, recordList.cursor);
    EXPECT_EQ(top, recordList.top);

    // A game written meanwhile: the list is read again and starts at the newest.
    h.Click(300, RowY(row) + 12);
    for (int i = 0; i < 40 && sceneNumber == SCENE_RECORD_LIST; ++i) h.Step();
    record_fixtures::Write(fs::path(h.dir()) / "logs" / "20261224-200000.json", record_fixtures::Golden("chars-0"));
    appState.nextSceneNumber = SCENE_RECORD_LIST;
    ChangeScene();
    for (int i = 0; i < 2000 && !recordShelf.complete; ++i) h.Step();
    EXPECT_NE(generation, recordShelf.generation);
    EXPECT_EQ(static_cast<size_t>(kRows + 1), recordShelf.games.size());
    EXPECT_EQ("20261224-200000.json", recordShelf.games[0].fileName);
    EXPECT_EQ(0, recordList.cursor);
}

TEST_F(RecordScreensTest, EscRightClickAndPadBLeadBackToTheTitle) {
    const struct {
        const char* what;
        void (*act)(AppHarness&);
    } ways[] = {
        {"Esc", [](AppHarness& h) { h.TapKey(KEY_ESCAPE); }},
        {"right click", [](AppHarness& h) { h.SetMouse(300, 300, MOUSE_RIGHT); h.Step(); h.SetMouse(300, 300, 0); h.Step(); }},
        {"pad B", [](AppHarness& h) { h.TapPad(PAD_X); }},
    };
    for (const auto& way : ways) {
        for (int item : {kTitleRecords, kTitleStats}) {
            SCOPED_TRACE(std::string(way.what) + (item == kTitleRecords ? " from the list" : " from the statistics"));
            Enter(item, item == kTitleRecords ? SCENE_RECORD_LIST : SCENE_STATS);
            way.act(h);
            for (int i = 0; i < 60 && sceneNumber != SCENE_TITLE; ++i) h.Step();
            EXPECT_EQ(SCENE_TITLE, sceneNumber);
            EXPECT_FALSE(displayLayers.layerRecordList || displayLayers.layerStats);
            EXPECT_TRUE(h.running());
            h.Step(30);
        }
    }
}

TEST_F(RecordScreensTest, TheStatisticsShowTheFiguresTheBarsAndThePlot) {
    Enter(kTitleStats, SCENE_STATS);
    const RecordStats& st = recordShelf.stats;
    ASSERT_EQ(record_fixtures::kPlayerGames, st.games);
    EXPECT_EQ(record_fixtures::kDamaged, st.damaged);
    EXPECT_EQ(record_fixtures::kWatched, st.withoutPlayer);
    h.ScreenshotNextFrame("stats");
    h.Step();
    Keep();
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", st.averagePlace);
    const int valueRight = kStatsFiguresX + 300;
    EXPECT_GT(TextAt(valueRight - plat::GetTextWidth(text), kStatsFiguresY + kStatsLineH, text, palette.white,
                     palette.darkGreen),
              0.9);
    std::snprintf(text, sizeof text, "%.1f%%", st.winRate * 100);
    EXPECT_GT(TextAt(valueRight - plat::GetTextWidth(text), kStatsFiguresY + 3 * kStatsLineH, text, palette.white,
                     palette.darkGreen),
              0.9);
    // Each place's bar as long as its share; beyond it the panel inside the
    // track's grey frame, so that a share of 0 % shows no bar at all.
    const uint32_t colours[4] = {palette.yellow, palette.green, palette.paysIn, palette.red};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k + 1);
        const int y = kStatsBarY0 + k * kStatsBarStep + kStatsBarH / 2;
        const int w = (st.placeCounts[k] * kStatsBarMaxW * 2 + st.games) / (2 * st.games);
        if (w >= 2) {
            EXPECT_TRUE(Shows(kStatsBarX + w - 2, y, colours[k]));
        }
        if (w + 2 < kStatsBarMaxW) {
            EXPECT_TRUE(Shows(kStatsBarX + w + 2, y, palette.darkGreen));
        }
        EXPECT_TRUE(Shows(kStatsBarX + kStatsBarMaxW - 1, y, palette.grey));
    }
    // A white mark on each of the latest places, a yellow line between.
    ASSERT_EQ(record_fixtures::kPlayerGames, st.recentCount);
    for (int i = 0; i < st.recentCount; ++i)
        EXPECT_TRUE(Shows(StatsPlotX(i), StatsPlotY(st.recent[i]), 0xffffff)) << i;
    // Between two games of different places, the line runs between their marks.
    int i = 0;
    while (i + 1 < st.recentCount && st.recent[i] == st.recent[i + 1]) ++i;
    ASSERT_LT(i + 1, st.recentCount);
    const int y0 = std::min(StatsPlotY(st.recent[i]), StatsPlotY(st.recent[i + 1])) + 5;
    const int y1 = std::max(StatsPlotY(st.recent[i]), StatsPlotY(st.recent[i + 1])) - 5;
    int yellow = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = StatsPlotX(i); x <= StatsPlotX(i + 1); ++x) yellow += Shows(x, y, palette.yellow);
    EXPECT_GE(yellow, y1 - y0);
    // The regulars the player met, head to head.
    ASSERT_FALSE(st.rivals.empty());
    EXPECT_GT(TextAt(kStatsFiguresX, kStatsRivalY0, st.rivals[0].name.c_str(), palette.white, palette.darkGreen), 0.9);
}

TEST(RecordScreensEmptyTest, NoLogsFolderShowsAnEmptyListAndNoFigures) {
    AppHarness h;
    ASSERT_EQ(0, h.Start());
    h.Step(2);
    for (int item : {kTitleRecords, kTitleStats}) {
        h.Click(kTitleItemX, TitleItemY(item));
        for (int i = 0; i < 200 && !(recordShelf.complete && appState.fadeInCounter <= 0); ++i) h.Step();
        ASSERT_TRUE(recordShelf.complete);
        EXPECT_TRUE(recordShelf.games.empty());
        EXPECT_EQ(0, recordShelf.stats.games);
        h.TapPad(PAD_DOWN);
        h.TapKey(KEY_RETURN);  // nothing to open
        h.Step(40);
        EXPECT_EQ(item == kTitleRecords ? SCENE_RECORD_LIST : SCENE_STATS, sceneNumber);
        h.TapKey(KEY_ESCAPE);
        h.Step(60);
        EXPECT_EQ(SCENE_TITLE, sceneNumber);
    }
    EXPECT_FALSE(fs::exists(fs::path(h.dir()) / "logs"));  // looking makes no folder
}

}  // namespace
