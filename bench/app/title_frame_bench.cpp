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

#include "bench_session.h"

namespace {

void BM_TitleFrame(benchmark::State& state) {
    BenchSession s(true);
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
    BenchSession s(false);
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
