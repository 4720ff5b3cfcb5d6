// Test harness: brings the game up headless in a fresh working directory on
// the generated assets, feeds scripted input frame by frame through the real
// frame loop (unpaced), and saves PNGs of frames on request.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/platform/platform.h"

class AppHarness {
public:
    // Makes and enters a temporary working directory (Option.dat lives there).
    AppHarness();
    // Shuts the game down if still running, leaves and removes the directory.
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Writes raw bytes as Option.dat before Start.
    void WriteOptionFile(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> ReadOptionFile() const;
    bool OptionFileExists() const;

    // Start-up as the program does it, windowed, unpaced, seeded. Returns
    // the start-up result (0 on success).
    int Start(uint32_t seed = 1);
    // The same for a run whose frames step the game but draw nothing, as a
    // simulation runs it.
    int StartWithoutDrawing(uint32_t seed = 1);
    // As the program starts on a fresh Option.dat: full screen, the 800 x 600
    // picture scaled to the display.
    int StartFullScreen(uint32_t seed = 1);

    // Runs n frames with the current scripted input; false once the loop has
    // ended (then Shutdown has run, as in the program).
    bool Step(int n = 1);
    bool running() const { return running_; }

    // Scripted input, kept until changed.
    plat::RawInput& input() { return input_; }
    void SetKey(int code, bool down);
    void SetPad(uint32_t bits) { input_.padBits = bits; }
    void SetMouse(int x, int y, uint32_t buttons = 0);
    // A key down for one frame, then up for one frame.
    bool TapKey(int code);
    bool TapPad(uint32_t bit);
    // While on, frames read the devices (keys sent by PushKey) instead of
    // the scripted input, as the game reads a real keyboard.
    void UseDevices(bool on) { devices_ = on; }
    // A key pressed or released through the keyboard's own path (UseDevices).
    void PushKey(int code, bool down);
    // Moves the pointer to (x, y), presses the left button for a frame, releases it for one.
    bool Click(int x, int y);
    // The wheel turned by steps (positive up) in one frame.
    bool Wheel(int steps);
    // Closes the window: the next frame ends the loop.
    bool CloseWindow();

    // Saves the frame drawn by the next Step as a PNG under the test output
    // folder (build/test-screens) and returns its path.
    std::string ScreenshotNextFrame(const std::string& name);
    // The back buffer of the last frame, 800 x 600 ARGB.
    const std::vector<uint32_t>& Screen();
    uint32_t Pixel(int x, int y);

    const std::string& dir() const { return dir_; }

    // Recording: while on, each stepped frame's input is kept, so that a
    // session (seed plus per-frame input) can be saved and replayed.
    void StartRecording() { recording_ = true; recorded_.clear(); }
    const std::vector<plat::RawInput>& recorded() const { return recorded_; }
    // Steps one frame per recorded input; false once the loop has ended.
    bool Replay(const std::vector<plat::RawInput>& frames);

private:
    int StartWith(uint32_t seed, bool draw, bool fullScreen);

    std::string dir_;
    std::string oldCwd_;
    plat::RawInput input_{};
    bool started_ = false;
    bool running_ = false;
    std::vector<uint32_t> screen_;
    bool recording_ = false;
    bool devices_ = false;
    std::vector<plat::RawInput> recorded_;
};

// A recording on disk: the seed, then the raw input of each frame.
bool SaveRecording(const std::string& path, uint32_t seed, const std::vector<plat::RawInput>& frames);
bool LoadRecording(const std::string& path, uint32_t* seed, std::vector<plat::RawInput>* frames);

// Folder for PNGs written by tests.
std::string TestScreensDir();
