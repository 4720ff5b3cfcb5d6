// Start-up, frame loop, fades, scene changes and shutdown.
#include "app/app.h"

#include <cstdio>
#include <sys/stat.h>

#include "app/assets.h"
#include "app/balloon.h"
#include "app/draw.h"
#include "app/input.h"
#include "app/options.h"
#include "app/platform/platform.h"
#include "app/title.h"
#include "cpu/opponents.h"
#include "rules/score.h"
#include "rules/yaku.h"
#include "table/invariants.h"

namespace {

constexpr const char* kWindowTitle = "雀荘「青嵐亭」";

// Until the opponent selection is built, scene 2 is an empty table that Esc
// leaves for the title.
void SelectionPlaceholderStep() {
    if (CheckInput(INPUT_KEY, KEY_ESCAPE, true)) appState.sceneNumber = SCENE_RETURN_TO_TITLE;
}

// Until the options screen is built, it returns at once.
void OptionsPlaceholderStep() { appState.sceneNumber = appState.savedSceneNumber; }

void RunSceneStep() {
    switch (appState.sceneNumber) {
    case SCENE_TITLE: TitleStep(); break;
    case SCENE_RETURN_TO_TITLE: ReturnToTitleStep(); break;
    case SCENE_SELECTION: SelectionPlaceholderStep(); break;
    case SCENE_OPTIONS: OptionsPlaceholderStep(); break;
    default: break;  // 17, 23 and unknown numbers only draw
    }
}

// A fade-out takes precedence over a fade-in; with neither running the
// brightness of the previous frame stands.
void FadeStep() {
    AppState& s = appState;
    if (s.fadeOutCounter > 0) {
        s.drawBrightness = s.fadeOutCounter;
        s.fadeOutCounter -= 10;
    } else if (s.fadeInCounter > 0) {
        s.drawBrightness = 255 - s.fadeInCounter;
        s.fadeInCounter -= 10;
    }
    plat::SetDrawBrightness(s.drawBrightness, s.drawBrightness, s.drawBrightness);
}

void ClearSpeakingFlags() {
    for (PortraitSlot& p : portraitSlots) p.speaking = 0;
    portraitsShown = 0;
}

void RunEntryInitialisation(uint32_t scene) {
    switch (scene) {
    case SCENE_TITLE: InitTitle(); break;
    default: break;  // the selection, seat draw and deal set-ups come with their scenes
    }
}

// F12: a PNG of the screen beside Option.dat, under the first free name.
void TakeScreenshotOnRequest() {
    if (!CheckInput(INPUT_KEY, KEY_F12, true)) return;
    char name[64];
    for (int i = 1; i < 1000; ++i) {
        std::snprintf(name, sizeof name, "screenshot-%03d.png", i);
        struct stat st;
        if (stat(name, &st) != 0) {
            plat::RequestScreenshot(name);
            return;
        }
    }
}

bool startedUp = false;

// Scoring a win ends the game music and the riichi tension tune.
void StopDealMusic() {
    plat::StopMusic(assets.music[MUSIC_GAME]);
    plat::StopMusic(assets.music[MUSIC_TENSION]);
}

}  // namespace

int StartApplication(const StartOptions& options) {
    LoadOptions();
    char icon[640];
    std::snprintf(icon, sizeof icon, "%s001/icon.bmp", AssetRoot());
    plat::Config cfg;
    cfg.title = kWindowTitle;
    cfg.iconPath = icon;
    cfg.fullScreen = optionRecord.FullScreen != 0 && !options.forceWindowed;
    cfg.paced = options.paced;
    cfg.midiFluidSynth = optionRecord.MidiMode != 0;
    cfg.seed = options.seed;
    if (InitPlatformTakingQuitSignals(cfg) != 0) return kExitPlatformFailed;

    if (!LoadAssets()) {
        std::fprintf(stderr, "mahjong: cannot load %s\n", FailedAssetPath());
        plat::Shutdown();
        return kExitAssetFailed;
    }
    InitApplication();
    startedUp = true;
    return 0;
}

bool LoadAssets() {
    if (!LoadSounds() || !LoadImages()) return false;
    CreateFonts();
    ResetBalloons();
    CreateOpponents();
    return true;
}

void InitApplication() {
    BuildPalette();
    appState.drawBrightness = 255;
    appState.quitRequested = 0;
    InitYakuTable();
    onWinScoredStopMusic = StopDealMusic;
    ResetInput();
    ResetDisplayLayers();
    InitTitle();
    appState.sceneNumber = SCENE_TITLE;
    appState.fadeInCounter = 0;
    appState.fadeOutCounter = 0;
    ApplyVolumes();
}

bool FrameStep() {
    if (appState.quitRequested) return false;
    for (int i = 0; i < 4; ++i)
        if (!plat::ProcessMessages()) return false;
    plat::ClearScreen();
    PollInput();
    FadeStep();
    ClearSpeakingFlags();
    RunSceneStep();
    DrawFrame();
    TakeScreenshotOnRequest();
    SaveInputHistory();
    plat::Flip();
    plat::Wait(optionRecord.GameSpeed);
    return true;
}

void RunFrameLoop() {
    while (FrameStep()) {
    }
    Shutdown();
}

void Shutdown() {
    if (!startedUp) return;
    startedUp = false;
    DeleteOpponents();
    SaveOptions();
}

void StopApplication() { plat::Shutdown(); }

int AppMain() {
    const int rc = StartApplication(StartOptions{});
    if (rc != 0) return rc;
    RunFrameLoop();
    StopApplication();
    return 0;
}

void ChangeScene() {
    if (appState.fadeOutCounter > 0) return;
    appState.leavingToTitle = 0;
    ResetDisplayLayers();
    appState.sceneNumber = static_cast<uint32_t>(appState.nextSceneNumber);
    RunEntryInitialisation(appState.sceneNumber);
}

void OpenOptionsScreen() {
    appState.savedSceneNumber = static_cast<int32_t>(appState.sceneNumber);
    appState.sceneNumber = SCENE_OPTIONS;
}

const char* CheckInvariants() {
    if (const char* broken = CheckTableInvariants()) return broken;
    if (appState.drawBrightness < 0 || appState.drawBrightness > 255) return "brightness out of range";
    if (currentBalloon < 0 || currentBalloon >= kBalloonCount) return "balloon head out of range";
    for (const Balloon& b : balloons)
        if (b.active && (b.frames < 0 || b.frames > optionRecord.MessageTime + 1))
            return "balloon shown past its time";
    if (titleState.cursor < 0 || titleState.cursor > 2) return "title cursor out of range";
    for (const Sprite& s : sprites)
        if (s.active && (s.layer < 0 || s.layer > 15)) return "sprite layer out of range";
    return nullptr;
}
