// The strong discard over positions from simulated games, not one hand:
// four regulars play strong, their records are replayed and every turn of
// theirs (after the draw, before the discard) is put back on the table and
// asked again of the same character, fresh for the deal. Each decision is
// timed alone; p50 and p99 are its median and 99th percentile over all the
// positions, in CPU time. Cold: the per-pattern shapes forgotten before each decision,
// as in a process's first deal; warm: after a pass over every position.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cpu/cpu_mastar.h"
#include "cpu/efficiency.h"
#include "sim.h"
#include "table/record_replay.h"

namespace {

struct Position {
    size_t game, deal;
    TableSnapshot snapshot;
    int seat;
};

struct Played {
    std::vector<ReplayGame> games;
    std::vector<Position> positions;
};

constexpr int kGames = 6;

const Played& PlayedPositions() {
    static const Played played = [] {
        Played p;
        char dir[] = "/tmp/played-discard-XXXXXX";
        if (!mkdtemp(dir)) return p;
        SimOptions o;
        o.games = kGames;
        o.seed = 5;
        o.cpuStrength = CPU_MASTAR::kStrong;
        const PlayerKind regulars[4] = {PlayerKind::Okabe, PlayerKind::Kashiwagi, PlayerKind::Taniguchi,
                                        PlayerKind::Morishita};
        std::copy(regulars, regulars + 4, o.players);
        o.logDir = dir;
        for (int g = 0; g < kGames; ++g) RunGame(o, g);
        p.games.resize(kGames);
        std::vector<TableSnapshot> snapshots;
        for (int g = 0; g < kGames; ++g) {
            std::ifstream in(std::string(dir) + "/" + std::to_string(g) + ".json");
            std::stringstream text;
            text << in.rdbuf();
            if (!LoadReplayGame(text.str(), p.games[g])) continue;
            for (size_t d = 0; d < p.games[g].deals.size(); ++d) {
                if (!BuildDealSnapshots(p.games[g], d, snapshots)) continue;
                for (const TableSnapshot& s : snapshots) {
                    const int seat = SnapshotTurnSeat(p.games[g], d, s);
                    if (seat >= 0 && s.tehai[seat].count % 3 == 2) p.positions.push_back({size_t(g), d, s, seat});
                }
            }
        }
        std::filesystem::remove_all(dir);
        return p;
    }();
    return played;
}

// The character who played the seat, playing strong.
std::unique_ptr<CPU_MASTAR> CharacterOf(const std::string& name) {
    std::unique_ptr<CPU_MASTAR> c;
    if (name == "柏木") c = std::make_unique<CPU_KASHI_SAYA>();
    else if (name == "谷口") c = std::make_unique<CPU_TOITOI_KUN>();
    else if (name == "森下") c = std::make_unique<CPU_MORI_MISA>();
    else c = std::make_unique<CPU_OKABE>();
    c->strength = CPU_MASTAR::kStrong;
    return c;
}

// The thread's CPU time: on a shared machine a decision's wall time counts
// whatever else ran meanwhile. The clock's own cost, a fraction of a
// microsecond, is in every figure.
double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double Percentile(std::vector<double>& v, double q) {
    if (v.empty()) return 0;
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
    return v[i];
}

// One iteration asks every position once; the counters give one decision's
// p50 and p99 in microseconds.
void BM_PlayedDiscard(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    const Played& played = PlayedPositions();
    if (played.positions.empty()) {
        state.SkipWithError("no positions from the simulated games");
        return;
    }
    std::unique_ptr<CPU_MASTAR> characters[kGames][4];
    for (int g = 0; g < kGames; ++g)
        for (int s = 0; s < 4; ++s) {
            characters[g][s] = CharacterOf(played.games[g].names[s]);
            characters[g][s]->SetSeat(s);
        }
    std::vector<double> micros;
    auto ask = [&](const Position& p) {
        RestoreSnapshot(played.games[p.game], p.deal, p.snapshot, false);
        CPU_MASTAR& c = *characters[p.game][p.seat];
        c.StartDeal();
        if (cold) ForgetGroupShapes();
        const double start = ThreadMicros();
        benchmark::DoNotOptimize(c.SelectSutehai());
        return ThreadMicros() - start;
    };
    if (!cold)
        for (const Position& p : played.positions) ask(p);
    for (auto _ : state) {
        double total = 0;
        for (const Position& p : played.positions) {
            const double us = ask(p);
            micros.push_back(us);
            total += us;
        }
        state.SetIterationTime(total / 1e6);
    }
    state.counters["positions"] = static_cast<double>(played.positions.size());
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
}

BENCHMARK(BM_PlayedDiscard)
    ->Name("SelectSutehai/strong/played/warm")
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayedDiscard)
    ->Name("SelectSutehai/strong/played/cold")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
