// One frame of a full mid-deal table through the real frame function (step
// and draw), unpaced, offscreen, software renderer: the player's turn with
// long rivers in every seat, melds, two seats in riichi, the first dealer's
// marker turned, the dead wall and the portraits. Reports the mean and the
// 50th and 99th percentiles of the frame time, at the brightness a fade-in
// leaves (250: the pre-dimmed copies), at full brightness, and at a fade's
// brightness (120: every picture dimmed as it is copied); and full screen
// on the offscreen display (1024 x 768), the picture scaled into it. Each
// with the helps at the table off (the table as without them) and all on:
// half of every river discarded from the draw, the last discard framed, and
// three waits with フリテン and 役なし beside the hand, the toggles' buttons
// beside the bar with one lit.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

#include "app/app.h"
#include "app/preferences.h"
#include "app/table_aids.h"
#include "app/toggles.h"
#include "app/scene.h"
#include "app/platform/platform.h"
#include "records/flow_state.h"
#include "records/table_state.h"
#include "table/table_ops.h"
#include "table/wall.h"

#include "bench_session.h"

namespace {

double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BM_MidDealTableFrame(benchmark::State& state) {
    BenchSession s(true, state.range(1) != 0);
    if (!s.started() || !SetUpMidDealTable()) {
        state.SkipWithError("set-up failed");
        return;
    }
    const bool helps = state.range(2) != 0;
    for (const PreferenceKey& k : kPreferenceKeys) preferencesRecord.*k.field = helps ? 1 : 0;
    for (int seat = 0; seat < 4; ++seat)
        for (int i = 0; i < 48; ++i) riverMarks.tsumogiri[seat][i] = i & 1;
    riverMarks.lastSeat = 3;
    riverMarks.lastSlot = 13;
    waitAid = WaitAid{};
    waitAid.count = 3;
    const int8_t kinds[3] = {1, 4, 7}, unseen[3] = {2, 3, 0};
    for (int i = 0; i < 3; ++i) waitAid.kinds[i] = kinds[i], waitAid.unseen[i] = unseen[i];
    waitAid.furiten = waitAid.noYaku = 1;
    tableToggles = TableToggles{};
    tableToggles.on[kToggleNoCalls] = helps ? 1 : 0;  // one toggle's button lit; it passes no call here
    for (int i = 0; i < 20; ++i) FrameStep();
    appState.drawBrightness = static_cast<int32_t>(state.range(0));
    std::vector<double> us, cpu;
    us.reserve(1 << 20);
    cpu.reserve(1 << 20);
    for (auto _ : state) {
        const double c0 = ThreadMicros();
        const auto t0 = std::chrono::steady_clock::now();
        FrameStep();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        cpu.push_back(ThreadMicros() - c0);
    }
    std::sort(us.begin(), us.end());
    std::sort(cpu.begin(), cpu.end());
    if (!us.empty()) {
        state.counters["p50_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[us.size() * 99 / 100];
        // The frame's own work, whatever else the machine runs meanwhile.
        state.counters["p99_cpu_us"] = cpu[cpu.size() * 99 / 100];
    }
}
BENCHMARK(BM_MidDealTableFrame)
    ->Args({250, 0, 0})
    ->Args({250, 0, 1})
    ->Args({255, 0, 0})
    ->Args({255, 0, 1})
    ->Args({120, 0, 0})
    ->Args({120, 0, 1})
    ->Args({250, 1, 0})
    ->Args({250, 1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
