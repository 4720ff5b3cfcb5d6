// Speed of the questions the deal flow, the opponents and a simulator ask:
// completeness, waits, the riichi discard list, and a whole judge + score.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/hand.h"
#include "rules/mpsz.h"
#include "rules/score.h"
#include "rules/seat_question.h"

namespace {

// The context every benchmark asks on.
RulesContext cx{};

struct Counts {
    PaiCount c;
};

void Table() {
    ResetTableState();
    SetDefaultOptions(optionRecord);
    InitYakuTable(optionRecord);
    for (int s = 0; s < 4; ++s) {
        seatState[s].score = 25000;
        seatState[s].seatWind = s;
        seatState[s].hasDiscarded = 1;
    }
    Wanpai[4].tile = 1;
}

void PutHand(const std::vector<int32_t>& tiles) {
    Tehai& h = tehai[0];
    std::memset(h.tile, 0, sizeof h.tile);
    h.count = 0;
    for (int32_t t : tiles) h.tile[h.count++] = t;
}

std::vector<int32_t> Parse(const char* mpsz) {
    std::vector<int32_t> t;
    std::string err;
    ParseMpsz(mpsz, t, err);
    return t;
}

// Random hands: half drawn from a full wall, half from one suit (the
// decomposition's hardest case).
std::vector<Counts> RandomHands(int n, int tiles, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<int32_t> all, suit;
    for (int k = 1; k <= 43; ++k)
        if (IsPai(k))
            for (int i = 0; i < 4; ++i) {
                all.push_back(k);
                if (k < 10) suit.push_back(k);
            }
    std::vector<Counts> out;
    for (int i = 0; i < n; ++i) {
        std::vector<int32_t>& wall = i % 2 ? suit : all;
        std::shuffle(wall.begin(), wall.end(), rng);
        PutHand(std::vector<int32_t>(wall.begin(), wall.begin() + tiles));
        SetTehaiCount(cx, 0, tiles == 13 ? 63 : 0);
        Counts c;
        std::memcpy(c.c, cx.TehaiCount, sizeof c.c);
        out.push_back(c);
    }
    return out;
}

std::vector<Counts> CompleteHands() {
    std::vector<Counts> out;
    for (const char* h : {"234m567p234s88s67s5s", "11122233355789m", "1133557799m1133p", "19m19p19s1234567z1m",
                          "11112223334466m", "123456789m111z5z5z", "2233445566778p8p", "111234m456p789s55z"}) {
        PutHand(Parse(h));
        SetTehaiCount(cx, 0, 0);
        Counts c;
        std::memcpy(c.c, cx.TehaiCount, sizeof c.c);
        out.push_back(c);
    }
    return out;
}

void BM_CheckAgari_Complete(benchmark::State& state) {
    Table();
    std::vector<Counts> hands = CompleteHands();
    cx.Question.kind = WinKind::Ron;
    size_t i = 0;
    for (auto _ : state) {
        std::memcpy(cx.TehaiCount, hands[i].c, sizeof(PaiCount));
        benchmark::DoNotOptimize(CheckAgari(cx));
        i = (i + 1) % hands.size();
    }
}
BENCHMARK(BM_CheckAgari_Complete);

void BM_CheckAgari_Random(benchmark::State& state) {
    Table();
    std::vector<Counts> hands = RandomHands(4096, 14, 1);
    cx.Question.kind = WinKind::Ron;
    size_t i = 0;
    for (auto _ : state) {
        std::memcpy(cx.TehaiCount, hands[i].c, sizeof(PaiCount));
        benchmark::DoNotOptimize(CheckAgari(cx));
        i = (i + 1) % hands.size();
    }
}
BENCHMARK(BM_CheckAgari_Random);

// After a draw: the riichi offer is computed too when the hand is near.
void BM_CheckAgari_RandomAfterDraw(benchmark::State& state) {
    Table();
    std::vector<Counts> hands = RandomHands(4096, 14, 2);
    cx.Question.kind = WinKind::Tsumo;
    size_t i = 0;
    for (auto _ : state) {
        std::memcpy(cx.TehaiCount, hands[i].c, sizeof(PaiCount));
        benchmark::DoNotOptimize(CheckAgari(cx));
        i = (i + 1) % hands.size();
    }
}
BENCHMARK(BM_CheckAgari_RandomAfterDraw);

void BM_GetMachiPai(benchmark::State& state) {
    Table();
    std::vector<Counts> hands = RandomHands(4096, 13, 3);
    uint8_t flags[44];
    size_t i = 0;
    for (auto _ : state) {
        std::memcpy(cx.TehaiCount, hands[i].c, sizeof(PaiCount));
        GetMachiPai(cx, kNone, flags);
        benchmark::DoNotOptimize(flags);
        i = (i + 1) % hands.size();
    }
}
BENCHMARK(BM_GetMachiPai);

// Waits of hands that have some, as the opponents ask them of a riichi
// declarer: random 13-tile hands kept only when tenpai.
void BM_GetMachiPai_Tenpai(benchmark::State& state) {
    Table();
    std::vector<Counts> hands;
    for (uint32_t seed = 5; hands.size() < 1024 && seed < 5 + 64; ++seed)
        for (const Counts& c : RandomHands(4096, 13, seed)) {
            if (WaitMask(c.c, true) == 0) continue;
            hands.push_back(c);
            if (hands.size() == 1024) break;
        }
    uint8_t flags[44];
    size_t i = 0;
    for (auto _ : state) {
        std::memcpy(cx.TehaiCount, hands[i].c, sizeof(PaiCount));
        GetMachiPai(cx, kNone, flags);
        benchmark::DoNotOptimize(flags);
        i = (i + 1) % hands.size();
    }
}
BENCHMARK(BM_GetMachiPai_Tenpai);

void BM_MakeReachSutehai(benchmark::State& state) {
    Table();
    std::vector<Counts> hands = RandomHands(4096, 14, 4);
    size_t i = 0;
    for (auto _ : state) {
        std::memcpy(cx.TehaiCount, hands[i].c, sizeof(PaiCount));
        MakeReachSutehai(cx);
        benchmark::DoNotOptimize(cx.ReachSutehaiCount);
        i = (i + 1) % hands.size();
    }
}
BENCHMARK(BM_MakeReachSutehai);

// The whole sequence of a win: counts, shape, judge, score.
void BM_JudgeAndScore(benchmark::State& state) {
    Table();
    const std::vector<int32_t> hands[] = {Parse("234m567p234s88s67s5s"), Parse("1112223337895m5m"),
                                          Parse("123456789m111z5z5z"), Parse("2288m3366p445577s")};
    size_t i = 0;
    for (auto _ : state) {
        PutHand(hands[i]);
        winResult.winner = 0;
        winResult.payer = 0;
        winResult.isTsumo = 1;
        benchmark::DoNotOptimize(JudgeAndScore(cx, 0, 0, WinKind::Tsumo));
        i = (i + 1) % 4;
    }
}
BENCHMARK(BM_JudgeAndScore);

}  // namespace

BENCHMARK_MAIN();
