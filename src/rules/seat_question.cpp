// The seat's question built from the table records, and the seat-based
// entry points that the deal flow and the opponents call.
#include "rules/seat_question.h"

#include <cstring>

#include "records/option_record.h"
#include "rules/error_text.h"
#include "rules/hand.h"
#include "rules/score.h"

namespace {

// Every field written: the opponents' look-aheads ask often, so the
// question is filled in place, once.
void FillQuestionOfSeat(WinQuestion& q, int32_t seat, int32_t extraTile, WinKind kind) {
    // The tiles as they lie: between a discard and the hand's packing the
    // count still holds the gone tile's slot, which must not be judged.
    const Tehai& h = tehai[seat];
    std::memset(q.hand, 0, sizeof q.hand);
    const int32_t slots = h.count < 0 ? 0 : h.count > 15 ? 15 : h.count;
    int32_t held = 0;
    for (int32_t i = 0; i < slots && held < 14; ++i)
        if (h.tile[i] != 0) q.hand[held++] = h.tile[i];
    q.handCount = held;
    q.offeredTile = extraTile;
    const FuuroView& f = fuuroView[seat];
    q.meldCount = f.meldCount < 0 ? 0 : f.meldCount > 4 ? 4 : f.meldCount;
    std::memcpy(q.melds, mentsuList[seat], sizeof q.melds);
    const SeatState& s = seatState[seat];
    q.open = s.hasCalled != 0;
    q.seatWind = s.seatWind;
    q.roundWind = tableState.roundIndex;
    q.riichi = s.isRiichi != 0;
    q.doubleRiichi = s.isDoubleRiichi != 0;
    q.ippatsu = s.isIppatsu != 0;
    q.firstGoAround = s.hasDiscarded == 0;
    q.wallLeft = GetYamaRestCount();
    q.score = s.score;
    q.doraIndicator[0] = Wanpai[4].tile;
    q.uraIndicator[0] = Wanpai[5].tile;
    int32_t n = 1;
    for (int k = 0; k < 4; ++k)
        if (Wanpai[k].taken) {
            q.doraIndicator[n] = Wanpai[6 + 2 * k].tile;
            q.uraIndicator[n] = Wanpai[7 + 2 * k].tile;
            ++n;
        }
    q.indicatorCount = n;
    for (; n < 5; ++n) q.doraIndicator[n] = q.uraIndicator[n] = 0;
    q.kind = kind;
    q.rules = optionRecord;
    // The seat's own tsumo until the table says who pays.
    SetScoringOfTable(q, seat, seat, kind == WinKind::Tsumo || kind == WinKind::Rinshan);
}

}  // namespace

WinQuestion QuestionOfSeat(int32_t seat, int32_t extraTile, WinKind kind) {
    WinQuestion q{};
    FillQuestionOfSeat(q, seat, extraTile, kind);
    return q;
}

void SetScoringOfTable(WinQuestion& q, int32_t winner, int32_t payer, bool tsumo) {
    q.winner = winner;
    q.payer = payer;
    q.tsumo = tsumo;
    for (int s = 0; s < 4; ++s) q.seatWinds[s] = seatState[s].seatWind;
    for (int s = 0; s < 4; ++s) q.responsible[s] = winner >= 0 && winner < 4 ? paoFlag[winner][s] : 0;
    q.repeatCounter = tableState.repeatCounter;
    q.riichiSticks = tableState.riichiSticks;
}

void SetTehaiCount(RulesContext& cx, int32_t seat, int32_t extraTile, WinKind kind) {
    FillQuestionOfSeat(cx.Question, seat, extraTile, kind);
    SetWinQuestion(cx, cx.Question);
}

bool JudgeWin(RulesContext& cx, int32_t seat, int32_t extraTile, WinKind kind) {
    SetTehaiCount(cx, seat, extraTile, kind);
    return JudgeWin(cx);
}

bool JudgeAndScore(RulesContext& cx, int32_t seat, int32_t extraTile, WinKind kind) {
    if (!JudgeWin(cx, seat, extraTile, kind)) return false;
    SetScoringOfTable(cx.Question, winResult.winner, winResult.payer, winResult.isTsumo != 0);
    CalcAgariScore(cx);
    return true;
}

bool CheckRonMachi(RulesContext& cx, int32_t seat, int32_t tile) {
    SeatState& s = seatState[seat];
    if (s.riichiFuriten || s.passFuriten) return false;
    GetMachiPai(cx, tile, s.waitKinds);
    CopyPaiCount(cx.WorkCount, cx.TehaiCount);
    for (int k = 0; k < 44; ++k)
        if (s.waitKinds[k] && s.discardedKinds[k]) return false;
    return true;
}

bool CheckKyuushuKyuuhai(RulesContext& cx, int32_t seat) {
    SetTehaiCount(cx, seat, 0);
    return CheckKyuushuKyuuhai(cx);
}

int32_t GetYakuhaiHan(int32_t seat, int32_t code) {
    return GetYakuhaiHan(tableState.roundIndex, seatState[seat].seatWind, code);
}

int32_t GetTehaiPaiTypePos(int32_t seat, int32_t code, int32_t n) {
    const Tehai& h = tehai[seat];
    int32_t matches = 0;
    for (int32_t i = 0; i < h.count; ++i)
        if (h.tile[i] == code && ++matches == n) return i;
    for (int32_t i = 0; i < h.count; ++i)
        if (Kind(h.tile[i]) == Kind(code) && ++matches == n) return i;
    SetErrorText("GetTehaiPaiTypePosでエラーが起きてます。");
    return kNone;
}

int32_t GetYamaRestCount() { return tableState.wallLeft; }

int32_t CountYamaRest() {
    int32_t rest = 0;
    for (const YamaEntry& e : Yama) rest += e.taken ? 0 : 1;
    return rest;
}
