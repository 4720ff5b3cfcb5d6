// One title frame through the real frame function, unpaced, on the offscreen
// driver with the software renderer: drawn (step and draw), and undrawn as a
// simulation runs it (step only, with a voiced balloon queued every fourth
// frame, as in the headless test).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/app.h"
#include "app/assets.h"
#include "app/balloon.h"
#include "app/platform/platform.h"
#include "records/option_record.h"

namespace {

// The game started in a scratch directory; stopped and removed on scope exit.
class Session {
public:
    explicit Session(bool draw) : old_(std::filesystem::current_path()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!mkdtemp(dir_)) return;
        std::filesystem::current_path(dir_);
        StartOptions options;
        options.paced = false;
        options.forceWindowed = true;
        options.draw = draw;
        options.seed = 1;
        started_ = StartApplication(options) == 0;
        plat::SetScriptedInput(&input);
    }
    ~Session() {
        if (started_) {
            Shutdown();
            StopApplication();
        }
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    bool started() const { return started_; }
    plat::RawInput input{};

private:
    std::filesystem::path old_;
    char dir_[32] = "/tmp/mahjong-bench-XXXXXX";
    bool started_ = false;
};

void BM_TitleFrame(benchmark::State& state) {
    Session s(true);
    if (!s.started()) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (int i = 0; i < 10; ++i) FrameStep();
    int i = 0;
    for (auto _ : state) {
        s.input.pointerX = 330;
        s.input.pointerY = (++i & 1) ? 480 : 544;
        FrameStep();
    }
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

void BM_UndrawnTitleFrameWithBalloons(benchmark::State& state) {
    Session s(false);
    if (!s.started()) {
        state.SkipWithError("start-up failed");
        return;
    }
    optionRecord.MessageTime = 2;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 4 == 0) AddBalloon(frame % 3, "ロン", "", true, assets.VoiceSet[1][VOICE_RON]);
        s.input.padBits = frame % 60 < 30 ? 1 : 0;  // a held direction moves the cursor
        ++frame;
        FrameStep();
    }
}
BENCHMARK(BM_UndrawnTitleFrameWithBalloons)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
