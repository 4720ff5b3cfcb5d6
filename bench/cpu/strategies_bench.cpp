// Speed of each character's discard on mid-deal tables: a riichi and an
// open hand about, rivers half full, the other hands live (岡部 reads them
// at the standard strength); each at both strengths.
// Each character is timed on the slowest of a set of dealt tables, found
// first, so the figure is its slowest single decision rather than an average.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>

#include "cpu/cpu_mastar.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/tiles.h"
#include "table/random.h"

namespace {

constexpr int kTables = 64;

// Deals table n: 14 tiles to seat 1, 13 to the others, 8 discards each,
// seat 2 in riichi, seat 3 with three open melds' worth of tiles shown. An
// open table gives seat 1 a pon of 5p and 11 tiles instead.
void DealTable(int n, bool open = false) {
    ResetTableState();
    SetDefaultOptions(optionRecord);
    optionRecord.ShowComHands = 0;
    std::mt19937 rng(1000 + n);
    int deck[136];
    for (int i = 0; i < 136; ++i) {
        const int k = i / 4;
        deck[i] = k < 27 ? k / 9 * 10 + k % 9 + 1 : 31 + (k - 27) * 2;
    }
    std::shuffle(deck, deck + 136, rng);
    int next = 0;
    for (int s = 0; s < 4; ++s) {
        seatState[s].score = 25000 + 1000 * (s == 1);
        seatState[s].seatWind = s;
        Tehai& h = tehai[s];
        h.count = s == 1 ? 14 : s == 3 ? 4 : 13;
        for (int i = 0; i < h.count; ++i) h.tile[i] = deck[next++];
        std::sort(h.tile, h.tile + h.count - (s == 1));
        for (int i = 0; i < 8; ++i) {
            const int t = deck[next++];
            kawa[s].tile[kawa[s].count++] = t;
            seatState[s].discardedKinds[t] = 1;
            seatState[s].discardedBeforeRiichi[t] = 1;
        }
    }
    for (int i = 0; i < 9; ++i) fuuroView[3].tile[fuuroView[3].count++] = deck[next++];
    fuuroView[3].meldCount = 3;
    seatState[2].isRiichi = 1;
    for (int i = 0; i < 136; ++i) Yama[i].taken = i >= 14 ? 1 : 0;  // late: guards are on
    RecountWall();
    Wanpai[4].tile = deck[next++];
    Wanpai[4].shown = 1;
    if (open) {
        Tehai& h = tehai[1];
        h.tile[11] = h.tile[13];  // the drawn tile stays last
        h.tile[12] = h.tile[13] = 0;
        h.count = 12;
        std::sort(h.tile, h.tile + 11);
        Mentsu& pon = mentsuList[1][0];
        pon.openState = kOpen;
        pon.setKind = kSetTriplet;
        for (int32_t& t : pon.tile) t = 15;
        fuuroView[1].meldCount = 1;
        seatState[1].hasCalled = 1;
    }
}

template <class Character, bool Open>
void Decide(Character& c, int table) {
    DealTable(table, Open);
    c.SetSeat(1);
    c.StartDeal();
    benchmark::DoNotOptimize(c.SelectSutehai());
}

template <class Character, int Strength, bool Open>
int SlowestTable() {
    Character c;
    c.strength = Strength;
    int slowest = 0;
    double worst = -1.0;
    for (int n = 0; n < kTables; ++n) {
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < 50; ++r) Decide<Character, Open>(c, n);
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (t > worst) worst = t, slowest = n;
    }
    return slowest;
}

// The table is dealt once; only the start of the deal and the discard are
// timed (the start re-runs so a plan that changed in one discard starts over).
template <class Character, int Strength, bool Open = false>
void BM_SlowestDiscard(benchmark::State& state) {
    const int table = SlowestTable<Character, Strength, Open>();
    Character c;
    c.strength = Strength;
    c.SetSeat(1);
    DealTable(table, Open);
    for (auto _ : state) {
        c.StartDeal();
        benchmark::DoNotOptimize(c.SelectSutehai());
    }
    state.SetLabel("table " + std::to_string(table));
}

constexpr int kStd = CPU_MASTAR::kStandard, kStrong = CPU_MASTAR::kStrong;
BENCHMARK_TEMPLATE(BM_SlowestDiscard, CPU_OKABE, kStd)->Name("SelectSutehai/Okabe");
BENCHMARK_TEMPLATE(BM_SlowestDiscard, CPU_KASHI_SAYA, kStd)->Name("SelectSutehai/Kashiwagi");
BENCHMARK_TEMPLATE(BM_SlowestDiscard, CPU_TOITOI_KUN, kStd)->Name("SelectSutehai/Taniguchi");
BENCHMARK_TEMPLATE(BM_SlowestDiscard, CPU_MORI_MISA, kStd)->Name("SelectSutehai/Morishita");
BENCHMARK_TEMPLATE(BM_SlowestDiscard, CPU_OKABE, kStrong)->Name("SelectSutehai/Okabe/strong");
BENCHMARK_TEMPLATE(BM_SlowestDiscard, CPU_KASHI_SAYA, kStrong)->Name("SelectSutehai/Kashiwagi/strong");
BENCHMARK_TEMPLATE(BM_SlowestDiscard, CPU_TOITOI_KUN, kStrong)->Name("SelectSutehai/Taniguchi/strong");
BENCHMARK_TEMPLATE(BM_SlowestDiscard, CPU_MORI_MISA, kStrong)->Name("SelectSutehai/Morishita/strong");
// An open hand counts its way through each yaku it can still make.
BENCHMARK_TEMPLATE(BM_SlowestDiscard, CPU_OKABE, kStrong, true)->Name("SelectSutehai/Okabe/strong/open");
BENCHMARK_TEMPLATE(BM_SlowestDiscard, CPU_KASHI_SAYA, kStrong, true)->Name("SelectSutehai/Kashiwagi/strong/open");
BENCHMARK_TEMPLATE(BM_SlowestDiscard, CPU_TOITOI_KUN, kStrong, true)->Name("SelectSutehai/Taniguchi/strong/open");
BENCHMARK_TEMPLATE(BM_SlowestDiscard, CPU_MORI_MISA, kStrong, true)->Name("SelectSutehai/Morishita/strong/open");

}  // namespace

