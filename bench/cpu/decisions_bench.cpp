// The characters' decisions on a mid-deal table: each question asked with
// the answer path that does the most work (the look at the hand, the
// visible count, the dora, the riichi waits).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "cpu/cpu_mastar.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/hand.h"
#include "rules/mpsz.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "rules/yaku.h"
#include "table/deal_context.h"
#include "table/melds.h"

namespace {

std::vector<int32_t> Tiles(const std::string& mpsz) {
    std::vector<int32_t> t;
    std::string error;
    ParseMpsz(mpsz, t, error);
    return t;
}

void Hand(int seat, const std::string& mpsz) {
    const std::vector<int32_t> t = Tiles(mpsz);
    Tehai& h = tehai[seat];
    std::memset(&h, 0, sizeof h);
    for (size_t i = 0; i < t.size() && i < 15; ++i) h.tile[i] = t[i];
    h.count = static_cast<int32_t>(t.size());
}

// Rivers of eight tiles, 60 left in the wall, a dora shown; seat 1 asks.
void Table(const std::string& hand) {
    ResetTableState();
    SetDefaultOptions(optionRecord);
    for (int s = 0; s < 4; ++s) {
        seatState[s].seatWind = s;
        seatState[s].score = 25000 + 1000 * s;
        for (int32_t t : Tiles("19m19p19s1234z")) kawa[s].tile[kawa[s].count++] = t;
    }
    for (int i = 0; i < 136; ++i) Yama[i].taken = i >= 60;
    RecountWall();
    Wanpai[4].tile = Tiles("4m")[0];
    Wanpai[4].shown = 1;
    Hand(1, hand);
}

void BM_SharedRiichi(benchmark::State& state) {
    // Tenpai after any of several discards: a look at each candidate's waits.
    Table("1234567m345p55z68s");
    CPU_OKABE who;
    who.SetSeat(1);
    SetTehaiCount(dealContext, 1, 0);
    MakeReachSutehai(dealContext);
    int out = 0;
    for (auto _ : state) benchmark::DoNotOptimize(who.DecideReach(&out));
    state.counters["candidates"] = dealContext.ReachSutehaiCount;
}
BENCHMARK(BM_SharedRiichi);

void BM_StrongRiichi(benchmark::State& state) {
    // Playing strong, a tenpai worth four han without riichi: every wait is
    // judged before it stays quiet.
    Table("234m456m567p66s34s9m");
    InitYakuTable(optionRecord);
    Wanpai[4].tile = Tiles("5s")[0];
    CPU_MORI_MISA who;
    who.SetSeat(1);
    who.strength = CPU_MASTAR::kStrong;
    SetTehaiCount(dealContext, 1, 0);
    MakeReachSutehai(dealContext);
    int out = 0;
    for (auto _ : state) benchmark::DoNotOptimize(who.DecideReach(&out));
}
BENCHMARK(BM_StrongRiichi);

// Playing strong, a call the character would make: its way to a yaku and
// the distance after every discard it could follow with.
void BM_StrongPon(benchmark::State& state) {
    Table("44z11m99p55s22s3m7p9s");
    CPU_TOITOI_KUN who;
    who.SetSeat(1);
    who.strength = CPU_MASTAR::kStrong;
    const int32_t tile = Tiles("4z")[0];
    for (auto _ : state) {
        who.mode = 2;
        benchmark::DoNotOptimize(who.DecidePon(tile));
    }
}
BENCHMARK(BM_StrongPon);

void BM_StrongChi(benchmark::State& state) {
    Table("2356m2347p45688s");
    CPU_KASHI_SAYA who;
    who.SetSeat(1);
    who.strength = CPU_MASTAR::kStrong;
    who.plan = 2;
    const int32_t tile = Tiles("4m")[0];
    FindChiOptions(1, tile);
    int out = 0;
    for (auto _ : state) benchmark::DoNotOptimize(who.DecideChi(tile, &out));
}
BENCHMARK(BM_StrongChi);

void BM_KashiwagiPon(benchmark::State& state) {
    Table("55m123p456s789s11z");
    CPU_KASHI_SAYA who;
    who.SetSeat(1);
    who.plan = 2;
    const int32_t tile = Tiles("5m")[0];
    for (auto _ : state) benchmark::DoNotOptimize(who.DecidePon(tile));
}
BENCHMARK(BM_KashiwagiPon);

void BM_KashiwagiChi(benchmark::State& state) {
    Table("2356m123p456s11z4s");
    CPU_KASHI_SAYA who;
    who.SetSeat(1);
    who.plan = 2;
    const int32_t tile = Tiles("4m")[0];
    FindChiOptions(1, tile);
    int out = 0;
    for (auto _ : state) benchmark::DoNotOptimize(who.DecideChi(tile, &out));
}
BENCHMARK(BM_KashiwagiChi);

void BM_KashiwagiKan(benchmark::State& state) {
    Table("1111m5555p7777s1z");
    CPU_KASHI_SAYA who;
    who.SetSeat(1);
    who.plan = 8;
    FindKanCandidates(1);
    int out = 0;
    for (auto _ : state) benchmark::DoNotOptimize(who.DecideKan(&out));
}
BENCHMARK(BM_KashiwagiKan);

void BM_OkabePon(benchmark::State& state) {
    // Mode 0 and a value honour: the visible count and the rank are read.
    Table("66z13m456p789s1357z");
    CPU_OKABE who;
    who.SetSeat(1);
    const int32_t tile = Tiles("6z")[0];
    for (auto _ : state) {
        who.mode = 0;
        seatState[1].score = 20000;  // not leading, not dealer: the longest path
        benchmark::DoNotOptimize(who.DecidePon(tile));
    }
}
BENCHMARK(BM_OkabePon);

void BM_OkabeChi(benchmark::State& state) {
    Table("33467m56p11z777z");
    CPU_OKABE who;
    who.SetSeat(1);
    who.mode = 5;
    seatState[1].hasCalled = 1;
    const int32_t tile = Tiles("5m")[0];
    FindChiOptions(1, tile);
    int out = 0;
    for (auto _ : state) benchmark::DoNotOptimize(who.DecideChi(tile, &out));
}
BENCHMARK(BM_OkabeChi);

void BM_OkabeMinkan(benchmark::State& state) {
    Table("555m456p789s11z777z");
    CPU_OKABE who;
    who.SetSeat(1);
    who.mode = 5;
    seatState[1].isTenpai = 1;
    const int32_t tile = Tiles("5m")[0];
    for (auto _ : state) benchmark::DoNotOptimize(who.DecideMinkan(tile));
}
BENCHMARK(BM_OkabeMinkan);

template <class Character>
void BM_PairsPon(benchmark::State& state) {
    Table("55m123p456s789s11z");
    Character who;
    who.SetSeat(1);
    who.mode = 2;
    const int32_t tile = Tiles("5m")[0];
    for (auto _ : state) benchmark::DoNotOptimize(who.DecidePon(tile));
}
BENCHMARK_TEMPLATE(BM_PairsPon, CPU_TOITOI_KUN);
BENCHMARK_TEMPLATE(BM_PairsPon, CPU_MORI_MISA);

template <class Character>
void BM_PairsMinkan(benchmark::State& state) {
    // A dora under the KanDora rule with kan dora shown: every indicator read.
    Table("555m23p456s789s11z");
    for (int n = 0; n < 3; ++n) Wanpai[n].taken = 1;
    Character who;
    who.SetSeat(1);
    who.mode = 3;
    const int32_t tile = Tiles("5m")[0];
    for (auto _ : state) benchmark::DoNotOptimize(who.DecideMinkan(tile));
}
BENCHMARK_TEMPLATE(BM_PairsMinkan, CPU_TOITOI_KUN);
BENCHMARK_TEMPLATE(BM_PairsMinkan, CPU_MORI_MISA);

template <class Character>
void BM_PairsKan(benchmark::State& state) {
    Table("1111m9999p5555s7z");
    FindKanCandidates(1);
    Character who;
    who.SetSeat(1);
    who.mode = 3;
    int out = 0;
    for (auto _ : state) benchmark::DoNotOptimize(who.DecideKan(&out));
}
BENCHMARK_TEMPLATE(BM_PairsKan, CPU_TOITOI_KUN);
BENCHMARK_TEMPLATE(BM_PairsKan, CPU_MORI_MISA);

}  // namespace

