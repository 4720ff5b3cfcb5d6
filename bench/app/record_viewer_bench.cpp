// The record viewer: loading a long recorded game for it (read, every deal
// put in order, each deal's pictures built, as opening and paging through
// the deals does) and one step of the viewer once loaded (a picture put
// back on the table and the frame drawn, the wheel turned each frame).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/record_view.h"
#include "bench_session.h"
#include "table/record_replay.h"

namespace {

std::string LongGame() {
    std::ifstream in(std::string(GOLDEN_DIR) + "/v1-0.json", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_RecordLoad(benchmark::State& state) {
    const std::string text = LongGame();
    ReplayGame game;
    std::vector<TableSnapshot> pictures;
    size_t built = 0;
    for (auto _ : state) {
        if (!LoadReplayGame(text, game)) {
            state.SkipWithError("the record does not load");
            return;
        }
        pictures.clear();
        pictures.reserve(game.mostSteps);
        for (size_t d = 0; d < game.deals.size(); ++d) {
            if (!BuildDealSnapshots(game, d, pictures)) {
                state.SkipWithError("a deal cannot be laid out");
                return;
            }
            built += pictures.size();
        }
        benchmark::DoNotOptimize(pictures.data());
    }
    state.counters["deals"] = static_cast<double>(game.deals.size());
    state.counters["pictures"] = static_cast<double>(built) / static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_RecordLoad)->Unit(benchmark::kMillisecond);

void BM_ViewerStep(benchmark::State& state) {
    BenchSession session;
    if (!session.started()) {
        state.SkipWithError("the game did not start");
        return;
    }
    const std::string path = std::string(GOLDEN_DIR) + "/v1-0.json";
    std::snprintf(recordViewRequest.path, sizeof recordViewRequest.path, "%s", path.c_str());
    recordViewRequest.deal = 0;
    appState.nextSceneNumber = SCENE_RECORD_VIEW;
    ChangeScene();
    FrameStep();
    if (sceneNumber != SCENE_RECORD_VIEW) {
        state.SkipWithError("the viewer did not open");
        return;
    }
    // Forward and back over the same two pictures: a restore and a frame each.
    int direction = -1;
    for (auto _ : state) {
        session.input.wheel = direction;
        direction = -direction;
        FrameStep();
    }
    session.input.wheel = 0;
}
BENCHMARK(BM_ViewerStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
