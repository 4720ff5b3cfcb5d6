// Test harness over the real start-up and frame loop.
#include "harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/app.h"
#include "app/options.h"
#include <gtest/gtest.h>

namespace fs = std::filesystem;

AppHarness::AppHarness() {
    oldCwd_ = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "mahjong-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    fs::current_path(dir_);
    plat::SetScriptedInput(&input_);
}

AppHarness::~AppHarness() {
    if (running_) Shutdown();
    if (started_) StopApplication();
    plat::SetScriptedInput(nullptr);
    fs::current_path(oldCwd_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void AppHarness::WriteOptionFile(const std::vector<uint8_t>& bytes) {
    std::ofstream f(kOptionFileName, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> AppHarness::ReadOptionFile() const {
    std::ifstream f(kOptionFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool AppHarness::OptionFileExists() const { return fs::exists(kOptionFileName); }

int AppHarness::Start(uint32_t seed) { return StartWith(seed, true, false); }
int AppHarness::StartWithoutDrawing(uint32_t seed) { return StartWith(seed, false, false); }
int AppHarness::StartFullScreen(uint32_t seed) { return StartWith(seed, true, true); }

int AppHarness::StartWith(uint32_t seed, bool draw, bool fullScreen) {
    StartOptions options;
    options.paced = false;
    options.forceWindowed = !fullScreen;
    options.draw = draw;
    options.seed = seed;
    const int rc = StartApplication(options);
    started_ = rc == 0;
    running_ = started_;
    // The scripted input must outlive a platform restart.
    plat::SetScriptedInput(&input_);
    return rc;
}

bool AppHarness::Step(int n) {
    for (int i = 0; i < n && running_; ++i) {
        if (recording_) recorded_.push_back(input_);
        plat::SetScriptedInput(devices_ ? nullptr : &input_);  // the platform keeps a copy
        if (!FrameStep()) {
            Shutdown();
            running_ = false;
        }
        if (const char* broken = CheckInvariants()) ADD_FAILURE() << "invariant broken: " << broken;
    }
    return running_;
}

void AppHarness::PushKey(int code, bool down) { plat::PushKeyEvent(code, down); }

void AppHarness::SetKey(int code, bool down) { input_.keys[code & 0xff] = down ? 1 : 0; }

void AppHarness::SetMouse(int x, int y, uint32_t buttons) {
    input_.pointerX = x;
    input_.pointerY = y;
    input_.mouseButtons = buttons;
}

bool AppHarness::TapKey(int code) {
    SetKey(code, true);
    Step();
    SetKey(code, false);
    return Step();
}

bool AppHarness::TapPad(uint32_t bit) {
    input_.padBits |= bit;
    Step();
    input_.padBits &= ~bit;
    return Step();
}

bool AppHarness::Click(int x, int y) {
    SetMouse(x, y, 1);
    Step();
    SetMouse(x, y, 0);
    return Step();
}

bool AppHarness::Wheel(int steps) {
    input_.wheel = steps;
    const bool running = Step();
    input_.wheel = 0;
    return running;
}

bool AppHarness::CloseWindow() {
    plat::InjectQuit();
    return Step();
}

std::string TestScreensDir() {
    const char* base = std::getenv("MAHJONG_TEST_SCREENS");
    fs::path dir = base ? fs::path(base) : fs::path(MAHJONG_BUILD_DIR) / "test-screens";
    fs::create_directories(dir);
    return dir.string();
}

std::string AppHarness::ScreenshotNextFrame(const std::string& name) {
    const std::string path = (fs::path(TestScreensDir()) / (name + ".png")).string();
    plat::RequestScreenshot(path.c_str());
    return path;
}

const std::vector<uint32_t>& AppHarness::Screen() {
    screen_.assign(static_cast<size_t>(plat::kScreenWidth) * plat::kScreenHeight, 0);
    plat::ReadScreen(screen_.data());
    return screen_;
}

uint32_t AppHarness::Pixel(int x, int y) { return Screen()[static_cast<size_t>(y) * plat::kScreenWidth + x]; }

bool AppHarness::Replay(const std::vector<plat::RawInput>& frames) {
    for (const plat::RawInput& in : frames) {
        input_ = in;
        if (!Step()) return false;
    }
    return running_;
}

bool SaveRecording(const std::string& path, uint32_t seed, const std::vector<plat::RawInput>& frames) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    const uint32_t count = static_cast<uint32_t>(frames.size());
    f.write(reinterpret_cast<const char*>(&seed), sizeof seed);
    f.write(reinterpret_cast<const char*>(&count), sizeof count);
    f.write(reinterpret_cast<const char*>(frames.data()),
            static_cast<std::streamsize>(frames.size() * sizeof(plat::RawInput)));
    return static_cast<bool>(f);
}

bool LoadRecording(const std::string& path, uint32_t* seed, std::vector<plat::RawInput>* frames) {
    std::ifstream f(path, std::ios::binary);
    uint32_t count = 0;
    if (!f.read(reinterpret_cast<char*>(seed), sizeof *seed) ||
        !f.read(reinterpret_cast<char*>(&count), sizeof count) || count > 10'000'000)
        return false;
    frames->resize(count);
    return static_cast<bool>(f.read(reinterpret_cast<char*>(frames->data()),
                                    static_cast<std::streamsize>(count * sizeof(plat::RawInput))));
}
