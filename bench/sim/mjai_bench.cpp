// What an mjai seat costs this side of the pipe. The same games are played
// with the yardstick in process and with the reference bot (the same play)
// through the pipe: the difference per round trip is the pipe's cost, the
// bot's own reading and writing included, its thinking not (the in-process
// game thinks the same). The writer and the reader alone are timed too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "sim.h"
#include "table/deal_events.h"
#include "table/mjai.h"

namespace {

SimOptions Options(PlayerKind second) {
    SimOptions o;
    o.seed = 77;
    o.checkInvariants = false;
    o.players[0] = PlayerKind::Okabe;
    o.players[1] = second;
    o.players[2] = PlayerKind::Kashiwagi;
    o.players[3] = PlayerKind::Taniguchi;
    o.mjaiCommand[1] = MJAI_BOT;
    return o;
}

void BM_PipeCostPerDecision(benchmark::State& state) {
    const SimOptions inProcess = Options(PlayerKind::Efficient);
    SimOptions piped = Options(PlayerKind::Mjai);
    piped.mjaiBatched = state.range(0) != 0;
    using Clock = std::chrono::steady_clock;
    double local = 0, pipe = 0;
    long exchanges = 0, games = 0;
    for (auto _ : state) {
        const int g = static_cast<int>(games++);
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(RunGame(inProcess, g));
        const auto t1 = Clock::now();
        const GameResult r = RunGame(piped, g);
        const auto t2 = Clock::now();
        if (!r.finished || r.fellBack[1]) state.SkipWithError("the bot's game failed");
        exchanges += r.mjaiExchanges;
        local += std::chrono::duration<double, std::micro>(t1 - t0).count();
        pipe += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    EndMjaiSeats();
    state.counters["decisions_per_game"] = static_cast<double>(exchanges) / static_cast<double>(games);
    state.counters["in_process_ms_per_game"] = local / 1000.0 / static_cast<double>(games);
    state.counters["pipe_ms_per_game"] = pipe / 1000.0 / static_cast<double>(games);
    state.counters["pipe_us_per_decision"] = (pipe - local) / static_cast<double>(exchanges);
}
BENCHMARK(BM_PipeCostPerDecision)->Arg(0)->Arg(1)->ArgName("batched")->Unit(benchmark::kMillisecond)->Iterations(40);

// A game's events as seat 1 sees them, written as mjai lines: our side's
// text work per event, without the pipe.
void BM_WriteSeatView(benchmark::State& state) {
    static std::vector<DealEvent> events;
    if (events.empty()) {
        auto keep = [](const DealEvent& e, void*) { events.push_back(e); };
        AddDealListener(keep);
        RunGame(Options(PlayerKind::Efficient), 0);
        RemoveDealListener(keep);
    }
    std::string out;
    out.reserve(1 << 20);
    for (auto _ : state) {
        MjaiWriter w(1);
        out.clear();
        for (const DealEvent& e : events) w.Write(SeatView(1, e), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(events.size()));
}
BENCHMARK(BM_WriteSeatView);

void BM_ReadAnswer(benchmark::State& state) {
    const std::string line = "{\"type\":\"dahai\",\"actor\":1,\"pai\":\"5mr\",\"tsumogiri\":false}";
    MjaiMessage m;
    for (auto _ : state) {
        ParseMjai(line, m);
        benchmark::DoNotOptimize(m.pai);
    }
}
BENCHMARK(BM_ReadAnswer);

}  // namespace
