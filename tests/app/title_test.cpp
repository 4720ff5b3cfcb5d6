// The title menu, the scene change with its fades, and every way of quitting,
// through the real frame loop with scripted input.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/assets.h"
#include "app/confirm.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/options.h"
#include "app/scene.h"
#include "app/title.h"
#include "harness.h"
#include "probes.h"
#include "records/option_record.h"

namespace {

// Item boxes: x 320, y 408 / 440 / 472 / 504 / 536, 144 x 24.
constexpr int kItemX = 330;
constexpr int kItemY[kTitleItemCount] = {416, 448, 480, 512, 544};

class TitleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, h.Start()); }
    AppHarness h;
};

TEST_F(TitleTest, StartsAtFullBrightnessWithTheTitleTuneAndMenu) {
    h.Step();
    EXPECT_EQ(SCENE_TITLE, sceneNumber);
    EXPECT_EQ(255, appState.drawBrightness);
    EXPECT_EQ(assets.music[MUSIC_TITLE], plat::CurrentMusic());
    EXPECT_TRUE(displayLayers.layerTable && displayLayers.layerTitle);
    EXPECT_STREQ("ゲーム開始", titleState.items[kTitleStart].label);
    EXPECT_STREQ("牌譜", titleState.items[kTitleRecords].label);
    EXPECT_STREQ("成績", titleState.items[kTitleStats].label);
    EXPECT_STREQ("オプション", titleState.items[kTitleOptions].label);
    EXPECT_STREQ("ゲーム終了", titleState.items[kTitleQuit].label);
    h.ScreenshotNextFrame("title");
    h.Step();
    EXPECT_EQ(kScreenActive, titleState.state);
    // Every item reads on the felt (ink to ground at least 4.5:1, as read
    // from the frame); the chosen one in another colour.
    const std::vector<uint32_t> frame = h.Screen();
    uint32_t inks[kTitleItemCount];
    for (int i = 0; i < kTitleItemCount; ++i) {
        const MenuItem& m = titleState.items[i];
        const uint32_t ground = frame[static_cast<size_t>(m.y + 12) * 800 + m.x - 10] & 0xffffff;
        // The letters' fill: the commonest colour apart from the felt and the black outline.
        std::map<uint32_t, int> seen;
        for (int y = m.y; y < m.y + 24; ++y)
            for (int x = m.x; x < m.x + 120; ++x) {
                const uint32_t c = frame[static_cast<size_t>(y) * 800 + x] & 0xffffff;
                if (c != 0 && probes::Contrast(c, ground) > 1.5) ++seen[c];
            }
        inks[i] = 0;
        for (const auto& [c, n] : seen)
            if (inks[i] == 0 || n > seen[inks[i]]) inks[i] = c;
        EXPECT_GE(probes::Contrast(inks[i], ground), 4.5) << m.label << std::hex << ": " << inks[i] << " on " << ground;
    }
    for (int i = 1; i < kTitleItemCount; ++i) {
        EXPECT_NE(inks[0], inks[i]) << "the chosen item stands out";
        EXPECT_EQ(inks[1], inks[i]);
    }
}

TEST_F(TitleTest, CursorKeysWrapAndFollowTheRepeatRule) {
    h.Step(10);
    h.SetPad(PAD_UP);
    h.Step();
    EXPECT_EQ(4, titleState.cursor);  // 0 wraps to the last
    EXPECT_EQ(assets.seCursor, plat::LastSoundPlayed());
    // Held: one step every CursorSpeed + 1 frames (default 5 -> 6).
    h.Step(6);
    EXPECT_EQ(3, titleState.cursor);
    h.Step(5);
    EXPECT_EQ(3, titleState.cursor);
    h.Step(1);
    EXPECT_EQ(2, titleState.cursor);
    h.Step(12);
    EXPECT_EQ(0, titleState.cursor);
    h.SetPad(0);
    h.Step(10);
    h.SetPad(PAD_DOWN);
    h.Step();
    EXPECT_EQ(1, titleState.cursor);
    h.Step(24);
    EXPECT_EQ(0, titleState.cursor);  // the last wraps to 0
}

// Taps through the keyboard's own path: each counts once, whether the
// next comes a few frames later (80 ms apart, sooner than the repeat) or
// two fall between the same two frames.
TEST_F(TitleTest, EveryQuickTapMovesTheCursorOnce) {
    h.Step(10);
    h.UseDevices(true);
    constexpr int kDown = 208;
    for (int tap = 0; tap < 3; ++tap) {
        h.PushKey(kDown, true);
        h.PushKey(kDown, false);
        h.Step(4);
    }
    EXPECT_EQ(3, titleState.cursor);
    for (int tap = 0; tap < 2; ++tap) {
        h.PushKey(kDown, true);
        h.PushKey(kDown, false);
    }
    h.Step(6);
    EXPECT_EQ(0, titleState.cursor);  // 3 -> 4 -> wraps to 0
}

TEST_F(TitleTest, HoverMovesTheCursorWithoutActing) {
    h.Step(2);
    h.SetMouse(kItemX, kItemY[kTitleQuit]);
    h.Step();
    EXPECT_EQ(kTitleQuit, titleState.cursor);
    EXPECT_TRUE(h.running());
    // On a border line the pointer hits nothing and the cursor stays.
    h.SetMouse(320, kItemY[0]);
    h.Step();
    EXPECT_EQ(kTitleQuit, titleState.cursor);
}

TEST_F(TitleTest, StartGameFadesOutThenChangesToTheSelection) {
    h.Step(2);
    h.SetKey(KEY_RETURN, true);
    h.Step();  // the item is chosen
    h.SetKey(KEY_RETURN, false);
    EXPECT_EQ(kScreenLeaving, titleState.state);
    h.Step();  // the fade-out starts, the decide sound plays
    EXPECT_EQ(assets.seDecide, plat::LastSoundPlayed());
    std::vector<int> brightness;
    int frames = 0;
    while (sceneNumber == SCENE_TITLE && frames < 100) {
        h.Step();
        brightness.push_back(appState.drawBrightness);
        ++frames;
    }
    // 255, 245, ... 5: the switch comes in the frame whose fade step ends the fade-out.
    ASSERT_EQ(26, frames);
    EXPECT_EQ(255, brightness.front());
    EXPECT_EQ(15, brightness[24]);
    EXPECT_EQ(5, brightness.back());
    EXPECT_EQ(SCENE_SELECTION, sceneNumber);
    EXPECT_FALSE(displayLayers.layerTitle);
    EXPECT_TRUE(displayLayers.layerSelection);
    EXPECT_EQ(assets.music[MUSIC_SELECTION], plat::CurrentMusic());
    h.Step(30);
    EXPECT_EQ(250, appState.drawBrightness);  // the selection has faded in

    // Esc leaves for scene 1, which fades out and brings the title back with a fade-in.
    h.TapKey(KEY_ESCAPE);
    EXPECT_TRUE(h.running());
    h.Step(30);
    EXPECT_EQ(SCENE_TITLE, sceneNumber);
    EXPECT_EQ(assets.music[MUSIC_TITLE], plat::CurrentMusic());
    EXPECT_GT(appState.drawBrightness, 5);
}

TEST_F(TitleTest, OptionsItemPlaysDecideAndReturnsToTheTitle) {
    h.Step(2);
    h.Click(kItemX, kItemY[kTitleOptions]);
    EXPECT_EQ(SCENE_OPTIONS, sceneNumber);
    EXPECT_EQ(assets.seDecide, plat::LastSoundPlayed());
    // Esc cancels the options screen; it does not reach the title's quit.
    h.TapKey(KEY_ESCAPE);
    EXPECT_EQ(SCENE_TITLE, sceneNumber);
    EXPECT_TRUE(h.running());
}

TEST_F(TitleTest, SceneNumbersWithoutAStepOnlyDraw) {
    h.Step(2);
    for (uint32_t scene : {17u, 23u, 99u}) {
        sceneNumber = scene;
        h.SetPad(PAD_DOWN);
        h.Step(3);
        h.SetPad(0);
        EXPECT_EQ(scene, sceneNumber);
        EXPECT_EQ(0, titleState.cursor);
    }
}

TEST_F(TitleTest, ChangeSceneWaitsForTheFadeOut) {
    h.Step(2);
    sceneNumber = 17;
    appState.fadeOutCounter = 30;
    appState.nextSceneNumber = SCENE_TITLE;
    ChangeScene();
    EXPECT_EQ(17u, sceneNumber);
    h.Step(3);  // 30 -> 20 -> 10 -> 0
    ChangeScene();
    EXPECT_EQ(SCENE_TITLE, sceneNumber);
    EXPECT_EQ(255, appState.fadeInCounter);  // the title's entry starts a fade-in
}

// Every orderly exit writes the 69-byte file with the settings of the run.
struct QuitCase {
    const char* name;
    void (*quit)(AppHarness&);
};

// Esc asks first; "はい" (one step left of the cursor's "いいえ") quits.
void AnswerYes(AppHarness& h) {
    h.Step(8);  // past the repeat threshold
    h.TapPad(PAD_LEFT);
    h.TapPad(PAD_Z);
}

const QuitCase kQuitCases[] = {
    {"EscOnTheTitle",
     [](AppHarness& h) {
         h.TapKey(KEY_ESCAPE);
         AnswerYes(h);
     }},
    {"EscDuringTheTitleFadeIn",
     [](AppHarness& h) {
         appState.fadeInCounter = 255;
         titleState.state = kScreenFadeIn;
         h.TapKey(KEY_ESCAPE);
         AnswerYes(h);
     }},
    {"EscAnsweredByClickingYes",
     [](AppHarness& h) {
         h.TapKey(KEY_ESCAPE);
         h.Click(kConfirmYesX + 10, kConfirmButtonY + 10);
     }},
    {"QuitItemByCursor",
     [](AppHarness& h) {
         h.TapPad(PAD_UP);
         h.TapPad(PAD_Z);
     }},
    {"QuitItemClicked", [](AppHarness& h) { h.Click(kItemX, kItemY[kTitleQuit]); }},
    {"WindowClosed", [](AppHarness& h) { h.CloseWindow(); }},
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class QuitTest : public ::testing::TestWithParam<QuitCase> {
protected:
    AppHarness h;
};

TEST_P(QuitTest, SavesTheSettingsOfTheRunAndStops) {
    std::vector<uint8_t> bytes(kOptionFileSize);
    OptionRecord o;
    SetDefaultOptions(o);
    o.GameSpeed = 30;
    o.FullScreen = 0;
    EncodeOptions(o, bytes.data());
    h.WriteOptionFile(bytes);
    ASSERT_EQ(0, h.Start());
    h.Step(10);

    GetParam().quit(h);
    EXPECT_FALSE(h.running());
    const std::vector<uint8_t> saved = h.ReadOptionFile();
    ASSERT_EQ(kOptionFileSize, saved.size());
    EXPECT_EQ(30, saved[13]);
    EXPECT_EQ(0, saved[18]);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, QuitTest, ::testing::ValuesIn(kQuitCases),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StartUp, FirstStartHasDefaultsAndFullScreenSetting) {
    AppHarness h;
    ASSERT_FALSE(h.OptionFileExists());
    ASSERT_EQ(0, h.Start());
    EXPECT_EQ(1, optionRecord.FullScreen);
    h.TapKey(KEY_ESCAPE);
    AnswerYes(h);
    EXPECT_EQ(kOptionFileSize, h.ReadOptionFile().size());
}

TEST(StartUp, MissingAssetNamesTheFileAndWritesNothing) {
    AppHarness h;
    SetAssetRoot((h.dir() + "/").c_str());
    testing::internal::CaptureStderr();
    const int rc = h.Start();
    const std::string err = testing::internal::GetCapturedStderr();
    SetAssetRoot(plat::BaseDir());
    EXPECT_EQ(kExitAssetFailed, rc);
    EXPECT_NE(std::string::npos, err.find(kTunes[0].file)) << err;  // the first file loaded
    EXPECT_FALSE(h.OptionFileExists());
    EXPECT_FALSE(plat::IsInitialised());
}

}  // namespace

namespace {

// A recorded session replays to the same records: the basis of turning a
// bug report into a test.
TEST(Replay, RecordedTitleSessionReplaysIdentically) {
    std::vector<plat::RawInput> frames;
    uint32_t cursorAfter = 0;
    int stateAfter = 0;
    {
        AppHarness h;
        ASSERT_EQ(0, h.Start(7));
        h.StartRecording();
        h.Step(8);
        h.SetPad(PAD_DOWN);
        h.Step(9);
        h.SetPad(0);
        h.SetMouse(330, 544);
        h.Step(2);
        cursorAfter = static_cast<uint32_t>(titleState.cursor);
        stateAfter = titleState.state;
        const std::string path = h.dir() + "/session.rec";
        ASSERT_TRUE(SaveRecording(path, 7, h.recorded()));
        uint32_t seed = 0;
        ASSERT_TRUE(LoadRecording(path, &seed, &frames));
        EXPECT_EQ(7u, seed);
        ASSERT_EQ(h.recorded().size(), frames.size());
    }
    AppHarness h;
    ASSERT_EQ(0, h.Start(7));
    ASSERT_TRUE(h.Replay(frames));
    EXPECT_EQ(cursorAfter, static_cast<uint32_t>(titleState.cursor));
    EXPECT_EQ(stateAfter, titleState.state);
}

}  // namespace

namespace {

// MidiMode 0 selects the mixer's default MIDI backend; the game must still
// come up with its music.
TEST(StartUp, MidiModeZeroStillLoadsTheMusic) {
    AppHarness h;
    std::vector<uint8_t> bytes(kOptionFileSize);
    OptionRecord o;
    SetDefaultOptions(o);
    o.MidiMode = 0;
    EncodeOptions(o, bytes.data());
    h.WriteOptionFile(bytes);
    ASSERT_EQ(0, h.Start());
    h.Step();
    EXPECT_EQ(assets.music[MUSIC_TITLE], plat::CurrentMusic());
}

}  // namespace

namespace {

// F12 saves the frame beside Option.dat under the first free name.
TEST(Screenshot, F12SavesNumberedPngsInTheWorkingDirectory) {
    AppHarness h;
    ASSERT_EQ(0, h.Start());
    h.Step(2);
    h.TapKey(KEY_F12);
    h.TapKey(KEY_F12);
    EXPECT_TRUE(std::filesystem::exists(h.dir() + "/screenshot-001.png"));
    EXPECT_TRUE(std::filesystem::exists(h.dir() + "/screenshot-002.png"));
    EXPECT_GT(std::filesystem::file_size(h.dir() + "/screenshot-001.png"), 10000u);
}

// An install folder deeper than any fixed buffer of old: every file and the
// window icon are found under it.
TEST(StartUp, ALongInstallPathIsNotCut) {
    AppHarness h;
    std::string root = h.dir();
    for (char part : {'a', 'b', 'c', 'd', 'e'}) root += "/" + std::string(200, part);
    std::filesystem::create_directories(root);
    for (const char* folder : {"001", "GameData"})
        std::filesystem::create_directory_symlink(std::string(plat::BaseDir()) + folder, root + "/" + folder);
    SetAssetRoot((root + "/").c_str());
    testing::internal::CaptureStderr();
    const int rc = h.Start();
    const std::string err = testing::internal::GetCapturedStderr();
    SetAssetRoot(plat::BaseDir());
    EXPECT_EQ(0, rc) << err;
    EXPECT_EQ("", err);
}

}  // namespace
