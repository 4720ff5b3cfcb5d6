// Wall, shuffle, dead wall, dealing and draws.
#include "table/wall.h"

#include <cstring>
#include <utility>

#include "records/option_record.h"
#include "rules/tiles.h"
#include "table/announce.h"
#include "table/random.h"
#include "table/table_ops.h"

namespace {

// The tile set's fixed starting order; the shuffle starts from it each game.
constexpr int32_t kStartingOrder[136] = {
    4,  9,  31, 17, 25, 31, 8,  43, 26, 25, 13, 11, 24, 15, 37, 11, 35, 16, 13, 24, 27, 6,  27, 7,
    37, 2,  17, 1,  12, 33, 12, 1,  43, 33, 22, 11, 19, 19, 19, 14, 9,  41, 1,  16, 39, 23, 14, 18,
    43, 43, 18, 22, 9,  12, 24, 35, 4,  11, 8,  29, 3,  2,  4,  6,  35, 29, 26, 16, 41, 37, 7,  24,
    14, 23, 25, 27, 21, 22, 23, 6,  5,  5,  39, 21, 16, 12, 3,  26, 41, 8,  14, 17, 4,  33, 31, 31,
    3,  2,  28, 17, 7,  8,  41, 23, 39, 3,  1,  28, 5,  13, 7,  26, 18, 28, 9,  13, 15, 19, 29, 25,
    33, 21, 5,  18, 35, 28, 2,  39, 15, 6,  27, 15, 29, 37, 22, 21,
};

void MakeRed(int32_t kind, int32_t n) {
    for (YamaEntry& e : Yama)
        if (n > 0 && e.tile == kind) {
            e.tile = kind + 64;
            --n;
        }
}

// Seven stacks centred on the table; entry 2k on top of stack k.
void LayOutWanpai() {
    const int32_t W = tileMetrics.W, L = tileMetrics.L;
    const int32_t x0 = 400 - 7 * W / 2, y0 = 300 - (L + kStackH) / 2;
    for (int32_t k = 0; k < 7; ++k) {
        Wanpai[2 * k].x = Wanpai[2 * k + 1].x = x0 + k * W;
        Wanpai[2 * k].y = y0;
        Wanpai[2 * k + 1].y = y0 + kStackH;
    }
}

int32_t stacked[136];
bool stackedPending = false;

}  // namespace

void StackWall(const int32_t tiles[136]) {
    for (int32_t i = 0; i < 136; ++i) stacked[i] = tiles[i];
    stackedPending = true;
}

void BuildPaiSet() {
    for (int32_t i = 0; i < 136; ++i) Yama[i] = YamaEntry{kStartingOrder[i], 0};
    tableState.wallLeft = 136;
    MakeRed(5, optionRecord.RedManCount);
    MakeRed(15, optionRecord.RedPinCount);
    MakeRed(25, optionRecord.RedSouCount);
    AnnounceGameStart();  // a new game starts with its tile set
}

void ShuffleYama() {
    for (YamaEntry& e : Yama) e.taken = 0;
    tableState.wallLeft = 136;
    if (stackedPending) {
        stackedPending = false;
        for (int32_t i = 0; i < 136; ++i) Yama[i].tile = stacked[i];
        return;
    }
    // About a hundred thousand draws a deal: the generator's state and the
    // tiles stay in locals and go back once, the numbers drawn as
    // GameRandomInt would draw them, in the same order.
    int32_t tiles[136];
    for (int32_t i = 0; i < 136; ++i) tiles[i] = Yama[i].tile;
    uint64_t state = gameRandom.state;
    for (int pass = 0; pass < 100; ++pass) {
        for (int32_t i = 0; i < 68; ++i) std::swap(tiles[i], tiles[68 + game_random::UniformInt(state, 67)]);
        for (int n = 0; n < 500; ++n) {
            const int32_t a = game_random::UniformInt(state, 135);
            std::swap(tiles[a], tiles[game_random::UniformInt(state, 135)]);
        }
    }
    gameRandom.state = state;
    for (int32_t i = 0; i < 136; ++i) Yama[i].tile = tiles[i];
}

void SetupWanpai() {
    LayOutWanpai();
    for (int32_t k = 0; k < 14; ++k) {
        const int32_t e = GetNextYamaPos();
        if (e == kNone) return;
        Wanpai[k].tile = Yama[e].tile;
        const int32_t image = GetPaiImageIndex(Yama[e].tile);
        Wanpai[k].image = image == kNone ? 0 : image;
        Wanpai[k].taken = 0;
        Wanpai[k].shown = 0;
        Yama[e].taken = 1;
        --tableState.wallLeft;
    }
    Wanpai[4].shown = 1;
}

bool DrawYamaPai(int32_t seat, int32_t n) {
    if (GetNextYamaPos() == kNone) return false;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t e = GetNextYamaPos();
        if (e == kNone) break;
        AddTehaiPai(seat, Yama[e].tile);
        Yama[e].taken = 1;
        --tableState.wallLeft;
    }
    return true;
}

bool DrawRinshanPai(int32_t seat) {
    int32_t a = 0;
    while (a < 4 && Wanpai[a].taken) ++a;
    const int32_t kans = kanCount[0] + kanCount[1] + kanCount[2] + kanCount[3];
    if (kans > 4 || a >= 4) return false;
    // Four kans by more than one seat end the deal after the next discard.
    if (kans == 4 && kanCount[seat] != 4) tableState.fourKanPending = 1;
    AddTehaiPai(seat, Wanpai[a].tile);
    SetDrawnTileApart(seat);
    Wanpai[a].taken = 1;
    AnnounceDraw(seat, true);
    for (int32_t i = 4; i <= 12; i += 2)
        if (!Wanpai[i].shown) {
            Wanpai[i].shown = 1;
            if (optionRecord.KanDora) AnnounceNewDora(Wanpai[i].tile);
            break;
        }
    return true;
}

void SkipYamaPai() {
    const int32_t e = GetNextYamaPos();
    if (e == kNone) return;
    Yama[e].taken = 1;
    --tableState.wallLeft;
}

bool DealStep(int32_t step) {
    const int32_t* order = tableState.dealOrder;
    if (step < 12) DrawYamaPai(order[step % 4], 4);
    else if (step == 12) DrawYamaPai(order[0], 2);
    else if (step < 16) DrawYamaPai(order[step - 12], 1);
    return step >= 15;
}

void StartDealRecords() {
    std::memset(kawa, 0, sizeof kawa);
    for (SeatState& s : seatState) {
        const SeatState kept = s;
        s = SeatState{};
        s.score = kept.score;
        s.opponentIndex = kept.opponentIndex;
        s.seatWind = kept.seatWind;
    }
    std::memset(fuuroView, 0, sizeof fuuroView);
    std::memset(mentsuList, 0, sizeof mentsuList);
    std::memset(kanCount, 0, sizeof kanCount);
    turnLists = TurnLists{};
    std::memset(tehai, 0, sizeof tehai);
    paymentTable = PaymentTable{};
    std::memset(paoFlag, 0, sizeof paoFlag);
    claimState = ClaimState{};
    winResult = WinResult{};
    lastDiscardMark = LastDiscardMark{};
    TableState& t = tableState;
    t.rinshanSource = ReplacementSource::None;
    t.nineTerminalsOpen = 0;
    t.fourKanPending = 0;
    t.lastDiscard = 0;
    t.lastDiscarder = 0;
    ShuffleYama();
    SetupWanpai();
    for (int32_t i = 0; i < 4; ++i) t.dealOrder[i] = (t.dealer + i) % 4;
    t.turnSeat = t.dealer;
}
