// The options screen through the real frame loop: every tab drawn, the
// widgets built from the settings, the greyed dependencies, the keys and the
// mouse, the volume preview put back by キャンセル, and ＯＫ's commit and save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/options.h"
#include "app/options_screen.h"
#include "app/preferences.h"
#include "app/scene.h"
#include "harness.h"
#include "probes.h"
#include "records/option_record.h"

namespace {

constexpr uint32_t kWhite = 0xffffff, kDarkGreen = 0x006400, kYellow = 0xffff00;

int TabX(int tab) { return 45 + 100 * tab; }
constexpr int kTabY = 21;
// A point well inside choice k of a numbered item, or of a switch (0 有, 1 無).
int ChoiceX(int k) { return 271 + 29 * k + 12; }

// Pixels of a box whose colour is near white, or a mid grey. Probe boxes keep
// clear of the tabs' borders, whose middle line is white.
struct Probe {
    int white = 0, grey = 0;
};

Probe Look(AppHarness& h, int x1, int y1, int x2, int y2) {
    const std::vector<uint32_t>& s = h.Screen();
    Probe p;
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            const uint32_t c = s[static_cast<size_t>(y) * plat::kScreenWidth + x];
            const int r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
            if (r > 230 && g > 230 && b > 230) ++p.white;
            if (r > 110 && r < 145 && g > 110 && g < 145 && b > 110 && b < 145) ++p.grey;
        }
    }
    return p;
}

uint32_t Rgb(AppHarness& h, int x, int y) { return h.Pixel(x, y) & 0xffffff; }

class OptionsScreenTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, h.Start()); }

    // The title's "オプション" item, clicked.
    void OpenFromTitle() {
        h.Step(2);
        h.Click(330, 512);
        ASSERT_EQ(SCENE_OPTIONS, sceneNumber);
        ASSERT_TRUE(displayLayers.layerOptions);
        h.Step();
    }
    // A scene with no step stands for a deal's prompt.
    void OpenDuringGame() {
        h.Step(2);
        sceneNumber = 17;
        OpenOptionsScreen();
        h.Step();
    }
    void ClickTab(int tab) { h.Click(TabX(tab) + 50, kTabY + 12); }
    void ClickChoice(int itemY, int k) { h.Click(ChoiceX(k), itemY + 12); }
    // Waits out the repeat rule, then taps a direction for one frame.
    void Press(uint32_t bit) {
        h.Step(12);
        h.TapPad(bit);
    }
    const OptionItem& Item(int tab, int i) { return optionsScreen.items[tab][i]; }

    AppHarness h;
};

TEST_F(OptionsScreenTest, FromTheTitleEveryTabIsActiveAndTheDigitsComeFromTheRecord) {
    OpenFromTitle();
    const char* labels[7] = {"オプション", "ルール(1)", "ルール(2)", "ルール(3)", "補助", "ＯＫ", "キャンセル"};
    const int counts[7] = {9, 13, 10, 3, 4, 0, 0};
    for (int t = 0; t < 7; ++t) {
        EXPECT_STREQ(labels[t], optionsScreen.tabs[t].label);
        EXPECT_EQ(TabX(t), optionsScreen.tabs[t].x);
        EXPECT_EQ(counts[t], optionsScreen.tabs[t].itemCount);
        EXPECT_TRUE(optionsScreen.tabs[t].active);
    }
    // The defaults as digits: ComSpeed 11, MessageTime 101, CursorSpeed 5,
    // GameSpeed 15, volumes 252; red fives 0 of 5 choices; LastRound 1.
    struct Want {
        int tab, item;
        const char* label;
        int y, choices, digit;
    } const want[] = {
        {0, 0, "COMの思考速度", 68, 10, 5},          {0, 1, "リーチ後の自動打牌", 116, 0, 1},
        {0, 2, "メッセージ表示時間", 164, 10, 5},    {0, 3, "カーソル速度", 212, 10, 4},
        {0, 4, "ゲーム全体速度", 260, 10, 1},        {0, 6, "フルスクリーン(要再起動)", 356, 0, 1},
        {0, 7, "ＢＧＭの音量", 404, 10, 9},          {0, 8, "効果音の音量", 428, 10, 9},
        {1, 0, "赤マンズ", 68, 5, 0},                {1, 4, "槓裏ドラ", 188, 0, 1},
        {1, 11, "南場突入（半荘戦）", 428, 0, 1},    {1, 12, "西・北場突入（一荘戦）", 452, 0, 0},
        {2, 9, "ピンズ以外", 404, 0, 0},             {3, 2, "カン包", 164, 0, 1},
    };
    for (const Want& w : want) {
        SCOPED_TRACE(w.label);
        const OptionItem& it = Item(w.tab, w.item);
        EXPECT_STREQ(w.label, it.label);
        EXPECT_EQ(56, it.x);
        EXPECT_EQ(w.y, it.y);
        EXPECT_EQ(w.choices, it.choiceCount);
        EXPECT_EQ(w.digit, it.digit);
    }
    EXPECT_STREQ("有", Item(0, 1).choices[0].label);
    EXPECT_EQ(300, Item(0, 1).choices[1].x);
    EXPECT_STREQ("9", Item(0, 0).choices[9].label);
    EXPECT_EQ(271 + 29 * 9, Item(0, 0).choices[9].x);
    // Through South: the West/North switch is free, the rules of those rounds greyed.
    EXPECT_TRUE(Item(1, 7).enabled && Item(1, 12).enabled);
    EXPECT_FALSE(Item(1, 8).enabled || Item(1, 9).enabled);
}

// Each tab drawn, with probes of the frames, the cursor and the chosen values.
TEST_F(OptionsScreenTest, EveryTabIsDrawnWithItsItemsAndChosenValues) {
    OpenFromTitle();
    struct TabShot {
        const char* name;
        int firstItemY;   // the first item's row
        int chosenX;      // the first item's chosen box, left edge
        int otherX;       // a box of the same item not chosen
    } const shots[5] = {
        {"options-tab0-preferences", 68, 271 + 29 * 5, 271 + 29 * 4},
        {"options-tab1-rules1", 68, 271, 300},
        {"options-tab2-rules2", 68, 271, 300},
        {"options-tab3-rules3", 68, 271, 300},
        {"options-tab4-helps", 68, 271, 300},
    };
    for (int t = 0; t < 5; ++t) {
        SCOPED_TRACE(shots[t].name);
        if (t > 0) Press(PAD_RIGHT);
        ASSERT_EQ(t, optionsScreen.tab);
        h.ScreenshotNextFrame(shots[t].name);
        h.Step();
        // The band and page are dark green; between two tabs the band shows.
        EXPECT_EQ(kDarkGreen, Rgb(h, 143, 33));
        EXPECT_EQ(kDarkGreen, Rgb(h, 600, 500));
        // Tabs are black boxes in a border; the current one ringed in white on the tab row.
        EXPECT_EQ(kWhite, Rgb(h, TabX(t), 33));
        EXPECT_NE(kWhite, Rgb(h, TabX((t + 1) % 7), 33));
        // Every tab label is white (all tabs active from the title).
        for (int u = 0; u < 7; ++u) EXPECT_GT(Look(h, TabX(u) + 5, 25, TabX(u) + 91, 41).white, 10);
        // The first item's label in white; its value outlined, the others not.
        EXPECT_GT(Look(h, 58, shots[t].firstItemY + 2, 200, shots[t].firstItemY + 20).white, 10);
        EXPECT_EQ(kWhite, Rgb(h, shots[t].chosenX, shots[t].firstItemY + 12));
        EXPECT_EQ(kDarkGreen, Rgb(h, shots[t].otherX, shots[t].firstItemY + 12));
    }
    // On an item row the ring moves to the item's label area, the tab keeps
    // yellow; the ring stands out from the page (at least 4.5:1).
    Press(PAD_DOWN);
    EXPECT_EQ(1, optionsScreen.row);
    h.Step();
    EXPECT_EQ(kYellow, Rgb(h, TabX(4), 33));
    EXPECT_EQ(kWhite, Rgb(h, 56, 80));
    EXPECT_EQ(kWhite, Rgb(h, 56 + 209, 80));
    EXPECT_GE(probes::Contrast(Rgb(h, 56, 80), Rgb(h, 600, 500)), 4.5);
    // The hide input shows what is behind the screen.
    h.SetPad(PAD_C);
    h.Step();
    EXPECT_NE(kDarkGreen, Rgb(h, 600, 500));
}

// The helps' switches, open during a game too: each takes effect as it is
// flipped, キャンセル puts them back, ＯＫ keeps them in Preferences.ini.
TEST_F(OptionsScreenTest, HelpsSwitchAtOnceAndOkSavesThemBesideOptionDat) {
    OpenDuringGame();
    EXPECT_TRUE(optionsScreen.tabs[OPTION_TAB_HELPS].active);
    ASSERT_EQ(1, preferencesRecord.ShowTableInfo);
    ASSERT_EQ(1, preferencesRecord.MarkDiscards);
    ClickTab(OPTION_TAB_HELPS);
    EXPECT_EQ(1, optionsScreen.row);
    EXPECT_STREQ("点数と風を常に表示", Item(OPTION_TAB_HELPS, 0).label);
    EXPECT_STREQ("ツモ切りと最後の打牌を表示", Item(OPTION_TAB_HELPS, 1).label);
    ClickChoice(68, 1);
    EXPECT_EQ(0, preferencesRecord.ShowTableInfo);
    Press(PAD_DOWN);
    Press(PAD_RIGHT);
    EXPECT_EQ(0, preferencesRecord.MarkDiscards);
    h.ScreenshotNextFrame("options-tab4-helps-off");
    h.Step();
    EXPECT_EQ(kWhite, Rgb(h, 300, 68 + 12));  // 無 chosen
    EXPECT_EQ(kDarkGreen, Rgb(h, 271, 68 + 12));
    ClickTab(OPTION_TAB_CANCEL);
    EXPECT_EQ(1, preferencesRecord.ShowTableInfo);
    EXPECT_EQ(1, preferencesRecord.MarkDiscards);

    sceneNumber = 17;
    OpenOptionsScreen();
    h.Step();
    ClickTab(OPTION_TAB_HELPS);
    ClickChoice(116, 1);
    ClickTab(OPTION_TAB_OK);
    EXPECT_EQ(1, preferencesRecord.ShowTableInfo);
    EXPECT_EQ(0, preferencesRecord.MarkDiscards);
    std::ifstream f(kPreferencesFileName);
    const std::string text{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    EXPECT_EQ("ShowTableInfo=1\nMarkDiscards=0\nShowWaits=1\nCpuStrength=0\nShowToggleButtons=1\n", text);
}

// The speeds and the balloon time say which end of their digits is fast
// or short, right of the ten choices; the switch between them says nothing.
TEST_F(OptionsScreenTest, SpeedsSayWhichEndIsFast) {
    OpenFromTitle();
    h.ScreenshotNextFrame("options-speed-labels");
    h.Step();
    const std::vector<uint32_t> frame = h.Screen();
    const int x = 271 + 29 * 10 + 4;
    auto shown = [&](int item, const char* label) {
        const int y = Item(OPTION_TAB_PREFERENCES, item).y + 2;
        return std::max(probes::TextMatch(frame, x, y, label, kWhite, plat::kDefaultFont, 0, kDarkGreen),
                        probes::TextMatch(frame, x, y, label, 0x7f7f7f, plat::kDefaultFont, 0, kDarkGreen));
    };
    for (int item : {0, 3, 4}) {
        EXPECT_GT(shown(item, "0:速い 9:遅い"), 0.8) << item;
        EXPECT_LT(shown(item, "0:短い 9:長い"), 0.6) << item;
    }
    EXPECT_GT(shown(2, "0:短い 9:長い"), 0.8);
    EXPECT_LT(shown(1, "0:速い 9:遅い"), 0.3);
}

TEST_F(OptionsScreenTest, DependenciesGreyAtOnceAndOkStoresTheTies) {
    OptionRecord o;
    SetDefaultOptions(o);
    o.NotenDealerLoses[0] = o.NotenDealerLoses[1] = 1;
    o.SanRenkou = o.SuuRenkou = 1;
    optionRecord = o;
    OpenFromTitle();
    ClickTab(OPTION_TAB_RULES1);
    EXPECT_EQ(1, optionsScreen.row);
    EXPECT_TRUE(Item(1, 4).enabled);
    ClickChoice(164, 1);  // 槓ドラ 無
    ClickChoice(428, 1);  // 南場突入 無
    EXPECT_FALSE(Item(1, 4).enabled);  // 槓裏ドラ
    for (int i : {7, 8, 9, 12}) EXPECT_FALSE(Item(1, i).enabled) << i;
    EXPECT_TRUE(Item(1, 6).enabled);  // East's rule stays
    // A greyed item refuses a click and keeps its digit.
    ClickChoice(188, 1);
    EXPECT_EQ(assets.seCancel, plat::LastSoundPlayed());
    EXPECT_EQ(1, Item(1, 4).digit);
    h.ScreenshotNextFrame("options-tab1-greyed");
    h.Step();
    // Greyed: grey labels and no outline round the kept value; free items are white.
    const Probe kanUra = Look(h, 271, 190, 330, 210);
    EXPECT_EQ(0, kanUra.white);
    EXPECT_GT(kanUra.grey, 5);
    EXPECT_NE(kWhite, Rgb(h, 271, 200));
    EXPECT_EQ(0, Look(h, 271, 454, 330, 474).white);  // 西・北場突入
    EXPECT_GT(Look(h, 271, 262, 330, 282).white, 5);  // ノーテン親流れ(東)
    EXPECT_EQ(kWhite, Rgb(h, 300, 176));              // 槓ドラ's 無 chosen

    // Turning the prerequisite back on frees the item again in the same frame.
    ClickTab(OPTION_TAB_RULES2);
    EXPECT_TRUE(Item(2, 4).enabled);
    ClickChoice(212, 1);  // 三連刻 無
    EXPECT_FALSE(Item(2, 4).enabled);
    ClickTab(OPTION_TAB_OK);
    EXPECT_EQ(SCENE_TITLE, sceneNumber);
    EXPECT_FALSE(displayLayers.layerOptions);
    EXPECT_EQ(0, optionRecord.KanDora);
    EXPECT_EQ(0, optionRecord.KanUraDora);
    EXPECT_EQ(0, optionRecord.LastRound);
    EXPECT_EQ(1, optionRecord.NotenDealerLoses[0]);
    EXPECT_EQ(0, optionRecord.NotenDealerLoses[1]);
    EXPECT_EQ(0, optionRecord.SanRenkou);
    EXPECT_EQ(0, optionRecord.SuuRenkou);
    // ＯＫ writes the file at once.
    const std::vector<uint8_t> saved = h.ReadOptionFile();
    ASSERT_EQ(kOptionFileSize, saved.size());
    OptionRecord back;
    DecodeOptions(saved.data(), saved.size(), back);
    EXPECT_EQ(0, back.KanDora);
    EXPECT_EQ(0, back.LastRound);
    EXPECT_EQ(0, back.NotenDealerLoses[1]);
}

// LastRound as the two switches show it, and as ＯＫ stores it back.
TEST_F(OptionsScreenTest, GameLengthSwitchesStoreZeroOneOrThree) {
    struct Case {
        int32_t stored;
        int south, westNorth;  // clicks after opening: -1 leaves the switch
        int32_t saved;
    } const cases[] = {
        {2, -1, -1, 3},  // a file's 2 shows both on and is saved as 3
        {1, -1, 0, 1},
        {1, -1, 1, 3},
        {3, 0, -1, 0},   // South off: East only, whatever West/North shows
        {0, 1, -1, 1},
    };
    h.Step(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        optionRecord.LastRound = c.stored;
        OpenOptionsScreen();
        h.Step();
        EXPECT_EQ(c.stored > 0, Item(1, 11).digit != 0);
        EXPECT_EQ(c.stored > 1, Item(1, 12).digit != 0);
        ClickTab(OPTION_TAB_RULES1);
        if (c.south >= 0) ClickChoice(428, c.south == 1 ? 0 : 1);
        if (c.westNorth >= 0) ClickChoice(452, c.westNorth == 1 ? 0 : 1);
        ClickTab(OPTION_TAB_OK);
        EXPECT_EQ(c.saved, optionRecord.LastRound);
        EXPECT_EQ(SCENE_TITLE, sceneNumber);
    }
}

TEST_F(OptionsScreenTest, CancelPutsTheVolumesBackAndKeepsTheRecord) {
    OpenFromTitle();
    const OptionRecord before = optionRecord;
    const int music = plat::MusicLevel(), effect = plat::SoundLevel(assets.seCursor);
    ASSERT_GT(music, 0);
    ASSERT_GT(effect, 0);
    // Both volumes to 0 by mouse: heard at once.
    ClickChoice(404, 0);
    ClickChoice(428, 0);
    EXPECT_EQ(0, plat::MusicLevel());
    EXPECT_EQ(0, plat::SoundLevel(assets.seCursor));
    EXPECT_EQ(0, plat::SoundLevel(assets.seCancel));
    h.ScreenshotNextFrame("options-volumes-zero");
    h.Step();
    EXPECT_EQ(kWhite, Rgb(h, 271, 416));
    // Esc leaves the item row, Esc again cancels.
    ClickChoice(68, 0);
    EXPECT_EQ(0, Item(0, 0).digit);
    h.TapPad(PAD_Z);
    ASSERT_EQ(1, optionsScreen.row);
    h.TapKey(KEY_ESCAPE);
    EXPECT_EQ(0, optionsScreen.row);
    EXPECT_EQ(SCENE_OPTIONS, sceneNumber);
    h.TapKey(KEY_ESCAPE);
    EXPECT_EQ(SCENE_TITLE, sceneNumber);
    EXPECT_EQ(assets.seCancel, plat::LastSoundPlayed());
    EXPECT_EQ(music, plat::MusicLevel());
    EXPECT_EQ(effect, plat::SoundLevel(assets.seCursor));
    EXPECT_EQ(0, std::memcmp(&before, &optionRecord, sizeof before));
    h.Step(5);
    EXPECT_EQ(music, plat::MusicLevel());  // and stay back
}

TEST_F(OptionsScreenTest, OkKeepsTheEditedVolumes) {
    OpenFromTitle();
    ClickChoice(404, 3);
    ClickTab(OPTION_TAB_OK);
    EXPECT_EQ(84, optionRecord.BgmVolume);
    EXPECT_EQ(252, optionRecord.SeVolume);
    const int music = plat::MusicLevel();
    EXPECT_GT(music, 0);
    OpenOptionsScreen();
    h.Step(3);
    ClickTab(OPTION_TAB_CANCEL);
    EXPECT_EQ(music, plat::MusicLevel());
}

TEST_F(OptionsScreenTest, KeysWalkTabsAndItemsWithWrapping) {
    OpenFromTitle();
    Press(PAD_LEFT);
    EXPECT_EQ(OPTION_TAB_CANCEL, optionsScreen.tab);  // 0 wraps to 6
    Press(PAD_RIGHT);
    EXPECT_EQ(0, optionsScreen.tab);
    h.TapPad(PAD_Z);  // activates: the first item
    EXPECT_EQ(1, optionsScreen.row);
    Press(PAD_UP);
    EXPECT_EQ(0, optionsScreen.row);
    Press(PAD_UP);
    EXPECT_EQ(9, optionsScreen.row);  // the tab row wraps to the last item
    Press(PAD_DOWN);
    EXPECT_EQ(0, optionsScreen.row);
    Press(PAD_DOWN);
    // ComSpeed: left from 5 steps down; right from 9 wraps to 0.
    Press(PAD_LEFT);
    EXPECT_EQ(4, Item(0, 0).digit);
    EXPECT_EQ(assets.seCursor, plat::LastSoundPlayed());
    for (int i = 0; i < 5; ++i) Press(PAD_RIGHT);
    EXPECT_EQ(9, Item(0, 0).digit);
    Press(PAD_RIGHT);
    EXPECT_EQ(0, Item(0, 0).digit);
    // A switch flips either way.
    Press(PAD_DOWN);
    Press(PAD_RIGHT);
    EXPECT_EQ(0, Item(0, 1).digit);
    Press(PAD_LEFT);
    EXPECT_EQ(1, Item(0, 1).digit);
    // Confirm on an item row does nothing; Esc goes back to the tab row.
    h.TapPad(PAD_Z);
    EXPECT_EQ(2, optionsScreen.row);
    h.TapPad(PAD_X);
    EXPECT_EQ(0, optionsScreen.row);
    EXPECT_EQ(SCENE_OPTIONS, sceneNumber);
    // ＯＫ by keys: five tabs to the right, then confirm.
    for (int i = 0; i < 5; ++i) Press(PAD_RIGHT);
    h.TapKey(KEY_RETURN);
    EXPECT_EQ(SCENE_TITLE, sceneNumber);
    EXPECT_EQ(1, optionRecord.ComSpeed);
    EXPECT_EQ(assets.seDecide, plat::LastSoundPlayed());
}

// The cursor speed being edited drives the screen's own key repeat.
TEST_F(OptionsScreenTest, EditedCursorSpeedSetsTheScreensRepeat) {
    OpenFromTitle();
    h.TapPad(PAD_Z);
    Press(PAD_DOWN);
    Press(PAD_DOWN);
    Press(PAD_DOWN);
    ASSERT_EQ(4, optionsScreen.row);  // カーソル速度, digit 4
    ClickChoice(212, 0);              // speed 1: a held key moves every second frame
    EXPECT_EQ(5, optionRecord.CursorSpeed);  // the record is untouched
    h.Step(5);
    const int row = optionsScreen.row;
    h.SetPad(PAD_DOWN);
    h.Step(7);  // moves on frames 1, 3, 5, 7
    h.SetPad(0);
    EXPECT_EQ((row + 4) % 10, optionsScreen.row);
}

TEST_F(OptionsScreenTest, DuringAGameOnlyThePreferencesAreOpen) {
    OpenDuringGame();
    EXPECT_EQ(SCENE_OPTIONS, sceneNumber);
    EXPECT_EQ(17, appState.savedSceneNumber);
    EXPECT_TRUE(optionsScreen.tabs[0].active);
    EXPECT_FALSE(optionsScreen.tabs[1].active || optionsScreen.tabs[2].active ||
                 optionsScreen.tabs[3].active);
    EXPECT_TRUE(optionsScreen.tabs[4].active && optionsScreen.tabs[5].active && optionsScreen.tabs[6].active);
    Press(PAD_RIGHT);
    ASSERT_EQ(1, optionsScreen.tab);
    // Up and Down refuse on a closed tab; confirm and a click refuse too.
    Press(PAD_DOWN);
    EXPECT_EQ(0, optionsScreen.row);
    EXPECT_EQ(assets.seCancel, plat::LastSoundPlayed());
    Press(PAD_UP);
    EXPECT_EQ(0, optionsScreen.row);
    h.TapPad(PAD_Z);
    EXPECT_EQ(0, optionsScreen.row);
    const int before = Item(1, 3).digit;
    ClickChoice(164, 1);
    EXPECT_EQ(before, Item(1, 3).digit);
    h.ScreenshotNextFrame("options-during-game");
    h.Step();
    // Closed tabs and their items are grey; the open ones white.
    EXPECT_EQ(0, Look(h, TabX(1) + 5, 25, TabX(1) + 91, 41).white);
    EXPECT_GT(Look(h, TabX(1) + 5, 25, TabX(1) + 91, 41).grey, 10);
    EXPECT_GT(Look(h, TabX(0) + 5, 25, TabX(0) + 91, 41).white, 10);
    EXPECT_EQ(0, Look(h, 58, 70, 200, 88).white);
    // Left and right still move; the preferences still edit.
    Press(PAD_LEFT);
    h.TapPad(PAD_Z);
    EXPECT_EQ(1, optionsScreen.row);
    Press(PAD_LEFT);
    EXPECT_EQ(4, Item(0, 0).digit);
    ClickTab(OPTION_TAB_OK);
    EXPECT_EQ(17u, sceneNumber);
    EXPECT_FALSE(displayLayers.layerOptions);
    EXPECT_EQ(9, optionRecord.ComSpeed);
}

// From the screen's first frame, editing frames ask SDL for no memory: the
// preview's volume calls and every tab's text and boxes included (every
// glyph and picture is made before the first frame).
TEST_F(OptionsScreenTest, EditingFramesAllocateNothingInSdl) {
    const uint64_t before = plat::SdlAllocationCount();
    OpenFromTitle();
    for (int t = 0; t < kOptionTabCount; ++t) Press(PAD_RIGHT);
    ASSERT_EQ(0, optionsScreen.tab);
    h.SetMouse(ChoiceX(0), 404 + 12);
    h.Step(2);
    h.SetPad(PAD_RIGHT);
    h.Step(120);  // round the tabs several times
    h.SetPad(0);
    h.Step(12);
    while (optionsScreen.tab != 0) Press(PAD_RIGHT);
    for (int k = 0; k < 10; ++k) {
        ClickChoice(404, k);  // every music volume, heard at once
        ClickChoice(428, 9 - k);
    }
    h.TapPad(PAD_Z);
    h.SetPad(PAD_LEFT);
    h.Step(60);  // the first item's digits round and round
    h.SetPad(0);
    EXPECT_EQ(0u, plat::SdlAllocationCount() - before);
    EXPECT_EQ(SCENE_OPTIONS, sceneNumber);
}

}  // namespace
