// One title frame (step and draw, through the real frame function, unpaced)
// on the offscreen driver with the software renderer.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/app.h"
#include "app/platform/platform.h"

namespace {

void BM_TitleFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto old = std::filesystem::current_path();
    char dir[] = "/tmp/mahjong-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temp dir");
        return;
    }
    std::filesystem::current_path(dir);
    StartOptions options;
    options.paced = false;
    options.forceWindowed = true;
    options.seed = 1;
    if (StartApplication(options) != 0) {
        state.SkipWithError("start-up failed");
        return;
    }
    plat::RawInput input{};
    plat::SetScriptedInput(&input);
    for (int i = 0; i < 10; ++i) FrameStep();
    int i = 0;
    for (auto _ : state) {
        input.pointerX = 330;
        input.pointerY = (++i & 1) ? 480 : 544;
        FrameStep();
    }
    Shutdown();
    StopApplication();
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
