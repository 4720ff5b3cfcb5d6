// The spine of the program: start-up, the frame loop with its scenes and
// fades, the scene change, and the orderly end. main() calls AppMain; the
// test harness calls StartApplication, FrameStep and StopApplication.
#pragma once
#include <cstdint>

enum SceneNumber : uint32_t {
    SCENE_TITLE = 0,
    SCENE_RETURN_TO_TITLE = 1,
    SCENE_SELECTION = 2,
    SCENE_SEAT_DRAW = 3,
    SCENE_DEAL_START = 18,
    SCENE_RANKING = 22,
    SCENE_OPTIONS = 24,
};

struct AppState {
    uint32_t sceneNumber;
    int32_t nextSceneNumber;   // where ChangeScene goes
    int32_t savedSceneNumber;  // where the options screen returns
    uint8_t leavingToTitle;    // set by the first frame of scene 1
    int32_t fadeInCounter;     // > 0 while a fade-in runs
    int32_t fadeOutCounter;    // > 0 while a fade-out runs; takes precedence
    int32_t drawBrightness;    // 0-255 for all drawing of the frame
    int32_t quitRequested;
};

inline AppState appState{};

struct StartOptions {
    bool paced = true;          // false: no flip wait, no GameSpeed sleep
    bool forceWindowed = false; // ignore FullScreen (tests, tools)
    uint32_t seed = 0;          // 0 seeds from the clock
};

// Exit codes of a start-up that did not reach the frame loop.
inline constexpr int kExitPlatformFailed = -1;
inline constexpr int kExitAssetFailed = 1;

// Start-up up to the frame loop. 0 on success; on failure the platform is
// already shut down and the result is the exit code.
int StartApplication(const StartOptions& options);
// Every sound, image and font, the balloon records and the opponents; false
// at the first file that fails (FailedAssetPath names it).
bool LoadAssets();
void InitApplication();
// One pass of the frame loop; false when the loop must end.
bool FrameStep();
void RunFrameLoop();
void Shutdown();          // opponents deleted, settings saved
void StopApplication();   // the platform shut down
int AppMain();

void ChangeScene();
// The records' invariants after a frame: nullptr when they hold, else what is
// wrong. The test harness checks it after every frame.
const char* CheckInvariants();
// Opens the options screen over the current scene.
void OpenOptionsScreen();
