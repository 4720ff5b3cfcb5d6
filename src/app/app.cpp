// Start-up, the frame loop with its fades, and shutdown.
#include "app/app.h"
#include "app/record_view.h"

#include "table/turn.h"

#include <chrono>
#include <cstdio>
#include <sys/stat.h>

#include "app/assets.h"
#include "app/deal_link.h"
#include "app/mjai_link.h"
#include "app/balloon.h"
#include "app/catalogue/asset_catalogue.h"
#include "app/draw.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/options.h"
#include "app/paint.h"
#include "app/preferences.h"
#include "app/record_list.h"
#include "app/record_shelf.h"
#include "app/platform/platform.h"
#include "app/scene.h"
#include "app/sprite.h"
#include "app/table_aids.h"
#include "app/title.h"
#include "app/toggles.h"
#include "app/windows.h"
#include "cpu/opponents.h"
#include "rules/yaku.h"
#include "table/invariants.h"
#include "table/random.h"

namespace {

constexpr const char* kWindowTitle = "雀荘「青嵐亭」";

bool startedUp = false;
bool drawing = true;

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

// Start-up is the one place that reads the clock: a game not given a seed
// gets one from it.
uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

int StartApplication(const StartOptions& options) {
    LoadOptions();
    LoadPreferences();
    static char icon[4096 + 64];
    std::snprintf(icon, sizeof icon, "%s%s", AssetRoot(), kIconImage.file);
    plat::Config cfg;
    cfg.title = kWindowTitle;
    cfg.iconPath = icon;
    cfg.iconWidth = kIconImage.w;
    cfg.iconHeight = kIconImage.h;
    cfg.fullScreen = optionRecord.FullScreen != 0 && !options.forceWindowed;
    cfg.paced = options.paced;
    cfg.midiFluidSynth = optionRecord.MidiMode != 0;
    const int platform = InitPlatformTakingQuitSignals(cfg);
    if (platform == plat::kInitNoDisplay) return kExitNoDisplay;
    if (platform != 0) return kExitPlatformFailed;
    drawing = options.draw;
    SeedGameRandom(options.seed != 0 ? options.seed : ClockSeed());

    if (!LoadAssets()) {
        std::fprintf(stderr, "mahjong: cannot load %s: %s\n", FailedAssetPath(), FailedAssetReason());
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
    InitLayoutTables();
    appState.drawBrightness = 255;
    appState.quitRequested = 0;
    InitYakuTable(optionRecord);
    LinkDealFlow();
    ResetInput();
    ResetDisplayLayers();
    InitTitle();
    SwitchScene(SCENE_TITLE);
    appState.fadeInCounter = 0;
    appState.fadeOutCounter = 0;
    ApplyVolumes();
    if (recordViewAtStart) {
        appState.nextSceneNumber = SCENE_RECORD_VIEW;
        ChangeScene();
    }
}

// The frame: messages, input, fade, the scene step, the balloon tick, then
// the drawing. Everything that moves the game happens before DrawFrame, so
// a run that does not draw plays the same game.
bool FrameStep() {
    if (appState.quitRequested) return false;
    for (int i = 0; i < 4; ++i)
        if (!plat::ProcessMessages()) return false;
    if (drawing) plat::ClearScreen();
    PollInput();
    FadeStep();
    ClearSpeakingFlags();
    BeginFlowFrame();
    StepTableToggles();
    RunSceneStep();
    ShowSpeakingSeats();
    TickBalloons();
    UpdateLayersFromFlow();
    UpdateWaitAid();
    if (drawing) {
        DrawFrame();
        TakeScreenshotOnRequest();
    }
    SaveInputHistory();
    if (drawing) plat::Flip();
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
    StopRecordLoading();
    WriteGameRecord();
    DeleteOpponents();
    SaveOptions();
    SavePreferences();
}

void StopApplication() {
    StopRecordLoading();
    EndMjaiSeat();
    plat::Shutdown();
}

int AppMain() {
    const int rc = StartApplication(StartOptions{});
    if (rc != 0) return rc;
    RunFrameLoop();
    StopApplication();
    return 0;
}

const char* CheckInvariants() {
    if (const char* broken = CheckTableInvariants()) return broken;
    if (const char* broken = CheckBalloonInvariants()) return broken;
    if (appState.drawBrightness < 0 || appState.drawBrightness > 255) return "brightness out of range";
    if (titleState.cursor < 0 || titleState.cursor >= kTitleItemCount) return "title cursor out of range";
    if (sceneNumber == SCENE_RECORD_LIST &&
        (recordList.cursor < 0 || (recordList.cursor > 0 && recordList.cursor >= static_cast<int32_t>(recordShelf.games.size()))))
        return "record list cursor out of range";
    for (const Sprite& s : sprites)
        if (s.active && (s.layer < 0 || s.layer > 15)) return "sprite layer out of range";
    return nullptr;
}
