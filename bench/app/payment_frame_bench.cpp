// One frame of the payment animation through the real frame function (step
// and draw), unpaced, offscreen, software renderer: every ordered pair of
// seats pays 19,900 (15 sticks each, 180 in all) and every stick is in
// flight at once, over a mid-deal table with the score plates and the point
// changes up. When most sticks have left the table the flight is put back
// to its start outside the timed frame. Reports the mean and the 50th and
// 99th percentiles of the frame time and the sticks in flight, at the
// brightness a fade-in leaves (250) and at full brightness.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <vector>

#include "app/app.h"
#include "app/scene.h"
#include "app/platform/platform.h"
#include "records/flow_state.h"
#include "records/table_state.h"
#include "table/settlement.h"
#include "table/table_ops.h"
#include "table/wall.h"

#include "bench_session.h"

namespace {

TenbouLane saved[4];

int Flying() {
    int n = 0;
    for (const TenbouLane& lane : tenbouLanes)
        for (int i = 0; i < lane.used; ++i) n += lane.stick[i].active;
    return n;
}

bool SetUpPayment() {
    if (!SetUpMidDealTable()) return false;
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) paymentTable.pay[a][b] = a == b ? 0 : 19900;
    sceneNumber = SCENE_PAYMENT;
    StartPaymentDisplay();
    for (TenbouLane& lane : tenbouLanes) {
        for (int i = 0; i < lane.used; ++i) lane.stick[i].active = 1;
        lane.released = lane.used;
        lane.timer = -1000000;  // the lanes never settle while measured
    }
    flowState.state = 1;
    std::copy(std::begin(tenbouLanes), std::end(tenbouLanes), std::begin(saved));
    return Flying() == 180;
}

void BM_PaymentSticksFrame(benchmark::State& state) {
    BenchSession s;
    if (!s.started() || !SetUpPayment()) {
        state.SkipWithError("set-up failed");
        return;
    }
    appState.drawBrightness = static_cast<int32_t>(state.range(0));
    std::vector<double> us;
    us.reserve(1 << 20);
    int flying = 0, frames = 0;
    for (auto _ : state) {
        if (Flying() < 150) std::copy(std::begin(saved), std::end(saved), std::begin(tenbouLanes));
        const auto t0 = std::chrono::steady_clock::now();
        FrameStep();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        flying += Flying();
        ++frames;
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["p50_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[us.size() * 99 / 100];
        state.counters["sticks"] = static_cast<double>(flying) / frames;
    }
}
BENCHMARK(BM_PaymentSticksFrame)->Arg(250)->Arg(255)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
