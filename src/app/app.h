// Start-up, the frame loop and the orderly end. main() calls AppMain; the
// test harness, the benches and tools call StartApplication, FrameStep and
// StopApplication. Screens do not include this: they use the switchboard
// (scene.h).
#pragma once
#include <cstdint>

struct StartOptions {
    bool paced = true;          // false: no flip wait, no GameSpeed sleep, no effect waited for
    bool forceWindowed = false; // ignore FullScreen (tests, tools)
    bool draw = true;           // false: frames step the game but draw nothing (simulations)
    uint64_t seed = 0;          // the game's random seed; 0 seeds from the clock
};

// Exit codes of a start-up that did not reach the frame loop.
inline constexpr int kExitPlatformFailed = -1;
inline constexpr int kExitAssetFailed = 1;
inline constexpr int kExitNoDisplay = 1;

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

// The records' invariants after a frame: nullptr when they hold, else what is
// wrong. The test harness checks it after every frame.
const char* CheckInvariants();
