// One frame of a full mid-deal table through the real frame function (step
// and draw), unpaced, offscreen, software renderer: the player's turn with
// long rivers in every seat, melds, two seats in riichi, the first dealer's
// marker turned, the dead wall and the portraits. Reports the mean and the
// 50th and 99th percentiles of the frame time, at the brightness a fade-in
// leaves (250: every copy colour-modulated) and at full brightness.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/app.h"
#include "app/scene.h"
#include "app/platform/platform.h"
#include "records/flow_state.h"
#include "records/table_state.h"
#include "table/table_ops.h"
#include "table/wall.h"

namespace {

class Session {
public:
    Session() : old_(std::filesystem::current_path()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!mkdtemp(dir_)) return;
        std::filesystem::current_path(dir_);
        StartOptions options;
        options.paced = false;
        options.forceWindowed = true;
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

// A tile from the far end of the live wall, taken out of it.
int32_t FromWall() {
    for (int i = 135; i >= 14; --i)
        if (!Yama[i].taken) {
            Yama[i].taken = 1;
            return Yama[i].tile;
        }
    return 0;
}

// The deal dealt, the player to discard, then the table filled as late in a deal.
bool SetUpTable() {
    ResetTableState();
    ResetFlowRecords();
    tableState.dealNumber = 1;
    tableState.firstDealer = 1;
    for (int s = 0; s < 4; ++s) {
        seatState[s].score = 25000;
        seatState[s].seatWind = s;
        seatState[s].opponentIndex = s;
    }
    BuildPaiSet();
    appState.nextSceneNumber = SCENE_DEAL_START;
    ChangeScene();
    for (int i = 0; i < 2000 && !(sceneNumber == SCENE_DISCARD && tableState.turnSeat == 0); ++i) FrameStep();
    if (sceneNumber != SCENE_DISCARD) return false;
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 14; ++i) AddKawaPai(s, FromWall(), i == 5 && (s & 1));
    for (int s = 1; s < 4; ++s)
        for (int i = 0; i < 3; ++i) AddFuuroPai(s, FromWall(), kMeldPon, 0, i == 0, true);
    for (int s : {1, 3}) {
        seatState[s].isRiichi = 1;
        seatState[s].score -= 1000;
        ++tableState.riichiSticks;
    }
    return true;
}

void BM_MidDealTableFrame(benchmark::State& state) {
    Session s;
    if (!s.started() || !SetUpTable()) {
        state.SkipWithError("set-up failed");
        return;
    }
    for (int i = 0; i < 20; ++i) FrameStep();
    appState.drawBrightness = static_cast<int32_t>(state.range(0));
    std::vector<double> us;
    us.reserve(1 << 20);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        FrameStep();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["p50_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[us.size() * 99 / 100];
    }
}
BENCHMARK(BM_MidDealTableFrame)->Arg(250)->Arg(255)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
