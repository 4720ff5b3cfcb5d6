// Reading a thousand recorded games: the library's own work on one thread
// (list, read, summarise), and the shelf's load as the screens run it (the
// worker reading while the caller takes what is finished). Reports the
// records per second, the bytes the summaries hold and the peak resident
// set. MAHJONG_BENCH_LOGS=DIR reads that folder instead of the built one.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/record_shelf.h"
#include "table/record_library.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 1000;

// A thousand records made once from the simulator's recorded games, each
// with a player; removed at exit.
class Folder {
public:
    Folder() {
        if (const char* given = std::getenv("MAHJONG_BENCH_LOGS")) {
            path_ = given;
            return;
        }
        char dir[] = "/tmp/mahjong-bench-XXXXXX";
        if (!mkdtemp(dir)) return;
        root_ = dir;
        path_ = root_ / "logs";
        fs::create_directory(path_);
        const char* golden[] = {"chars-0", "chars-1", "chars-2", "v1-0", "v2-0"};
        std::string texts[5];
        for (int i = 0; i < 5; ++i) {
            std::ifstream in(fs::path(GOLDEN_DIR) / (std::string(golden[i]) + ".json"), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            texts[i] = s.str();
            const size_t at = texts[i].find("\"谷口\"");
            if (at != std::string::npos) texts[i].replace(at, 8, "\"あなた\"");
        }
        for (int n = 0; n < kRecords; ++n) {
            char name[48];
            std::snprintf(name, sizeof name, "2026%02d%02d-%02d%02d00.json", 1 + n / 280, 1 + n / 10 % 28, n % 10, n % 60);
            std::ofstream(path_ / name, std::ios::binary) << texts[n % 5];
        }
    }
    ~Folder() {
        if (!root_.empty()) fs::remove_all(root_);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path root_, path_;
};

const Folder& TheFolder() {
    static Folder folder;
    return folder;
}

size_t BytesHeld(const GameSummary& g) {
    size_t n = sizeof g + g.path.capacity() + g.fileName.capacity() + g.date.capacity();
    for (const std::string& name : g.names) n += name.capacity();
    return n;
}

void Report(benchmark::State& state, const std::vector<GameSummary>& games) {
    size_t bytes = 0;
    int damaged = 0;
    for (const GameSummary& g : games) bytes += BytesHeld(g), damaged += g.Sound() ? 0 : 1;
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["records"] = static_cast<double>(games.size());
    state.counters["damaged"] = damaged;
    state.counters["bytes_held"] = static_cast<double>(bytes);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["records_per_s"] =
        benchmark::Counter(static_cast<double>(games.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReadRecords(benchmark::State& state) {
    const std::string dir = TheFolder().path().string();
    std::vector<GameSummary> games;
    for (auto _ : state) {
        games.clear();
        for (const RecordFile& f : ListRecordFiles(dir.c_str())) games.push_back(ReadGameSummary(f));
        benchmark::DoNotOptimize(ComputeRecordStats(games.data(), games.size()));
    }
    Report(state, games);
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

// From the reload to the statistics, as the screens wait for it.
void BM_ShelfLoad(benchmark::State& state) {
    const std::string dir = TheFolder().path().string();
    for (auto _ : state) {
        ReloadRecords(dir.c_str());
        while (!recordShelf.complete) {
            TakeLoadedRecords();
            std::this_thread::yield();
        }
    }
    Report(state, recordShelf.games);
    StopRecordLoading();
}
BENCHMARK(BM_ShelfLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
