// The events built from the table records at the moment of each change.
#include "table/announce.h"

#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/hand.h"
#include "rules/score.h"
#include "rules/tiles.h"
#include "rules/yaku.h"
#include "table/deal_context.h"
#include "table/invariants.h"
#include "table/table_ops.h"

namespace {

// By seat: the slot of the tile just drawn, -1 when the seat holds none
// (a discard of that slot is a tsumogiri).
int32_t drawnSlot[4] = {-1, -1, -1, -1};

DealEvent Event(DealEventKind kind, int32_t seat = -1) {
    DealEvent e;
    e.kind = kind;
    e.seat = static_cast<int8_t>(seat);
    e.continued = flowState.continuedDeal != 0;
    return e;
}

// What each seat gains in the payment table (the deposits included).
void Deltas(int32_t deltas[4]) {
    for (int32_t s = 0; s < 4; ++s) {
        int32_t delta = paymentTable.bonus[s];
        for (int32_t o = 0; o < 4; ++o) delta += paymentTable.pay[o][s] - paymentTable.pay[s][o];
        deltas[s] = delta;
    }
}

// The seat that pays for the winner: the tsumo payer, else a seat that
// carries responsibility for a ron, else the winner itself.
int32_t Responsible(int32_t w, int32_t payer, bool tsumo) {
    int32_t responsible = w;
    if (tsumo && payer != w) responsible = payer;
    for (int32_t k = 1; k <= 3 && !tsumo && responsible == w; ++k)
        if (paoFlag[w][(w + k) % 4]) responsible = (w + k) % 4;
    return responsible;
}

// The judge's ドラ split into the indicators' dora, red fives and ura dora.
void DoraSources(DealEvent& e, const RulesContext& cx, int32_t seat) {
    const OptionRecord& o = optionRecord;
    e.doraCount = CountPaiInAgari(cx, GetNextPai(Wanpai[4].tile));
    for (int32_t k = 0; k < 4; ++k)
        if (o.KanDora && Wanpai[k].taken) e.doraCount += CountPaiInAgari(cx, GetNextPai(Wanpai[6 + 2 * k].tile));
    if (seatState[seat].isRiichi) {
        if (o.UraDora) e.uraCount += CountPaiInAgari(cx, GetNextPai(Wanpai[5].tile));
        for (int32_t k = 0; k < 4; ++k)
            if (o.KanUraDora && Wanpai[k].taken) e.uraCount += CountPaiInAgari(cx, GetNextPai(Wanpai[7 + 2 * k].tile));
        if (o.UraDora) e.uraIndicators[e.uraIndicatorCount++] = Wanpai[5].tile;
        for (int32_t k = 0; k < 4; ++k)
            if (o.KanUraDora && Wanpai[k].taken) e.uraIndicators[e.uraIndicatorCount++] = Wanpai[7 + 2 * k].tile;
    }
    e.redCount = CountAkaDora(cx);
}

}  // namespace

void AnnounceGameStart() {
    for (int32_t& s : drawnSlot) s = -1;
    DealEvent e = Event(DealEventKind::GameStart);
    e.rules = &optionRecord;
    for (int32_t s = 0; s < 4; ++s) e.opponent[s] = seatState[s].opponentIndex;
    EmitDealEvent(e);
}

void AnnounceDealStart() {
    const TableState& t = tableState;
    DealEvent e = Event(DealEventKind::DealStart, t.dealer);
    e.round = t.roundIndex;
    e.dealNumber = t.dealNumber;
    e.dealer = t.dealer;
    e.firstDealer = t.firstDealer;
    e.repeatCounter = t.repeatCounter;
    e.riichiSticks = t.riichiSticks;
    e.doraIndicator = Wanpai[4].tile;
    for (int32_t s = 0; s < 4; ++s) {
        e.scores[s] = seatState[s].score;
        for (int32_t i = 0; i < 13; ++i) e.hands[s][i] = tehai[s].tile[i];
        drawnSlot[s] = -1;
    }
    EmitDealEvent(e);
    if (LastTileSlot(t.dealer) == 13) AnnounceDraw(t.dealer, false);
}

void AnnounceDraw(int32_t seat, bool replacement) {
    if (seat < 0 || seat > 3) return;
    const int32_t slot = LastTileSlot(seat);
    if (slot == kNone) return;
    drawnSlot[seat] = slot;
    DealEvent e = Event(DealEventKind::Draw, seat);
    e.tile = tehai[seat].tile[slot];
    e.replacement = replacement;
    EmitDealEvent(e);
}

void AnnounceDiscard(int32_t seat, int32_t slot, bool riichi) {
    if (seat < 0 || seat > 3 || slot < 0 || slot > 14) return;
    DealEvent e = Event(DealEventKind::Discard, seat);
    e.tile = tehai[seat].tile[slot];
    e.tsumogiri = drawnSlot[seat] == slot;
    e.riichi = riichi;
    drawnSlot[seat] = -1;
    EmitDealEvent(e);
}

void AnnounceCall(int32_t seat, int32_t from, Claim kind, int32_t called, const int32_t own[3]) {
    if (seat < 0 || seat > 3) return;
    drawnSlot[seat] = -1;
    const DealEventKind k = kind == Claim::Chi       ? DealEventKind::Chi
                            : kind == Claim::OpenKan ? DealEventKind::OpenKan
                                                     : DealEventKind::Pon;
    DealEvent e = Event(k, seat);
    e.from = static_cast<int8_t>(from);
    e.tile = called;
    const int32_t n = kind == Claim::OpenKan ? 3 : 2;
    for (int32_t i = 0; i < n; ++i) e.meld[i] = own[i];
    EmitDealEvent(e);
}

void AnnounceConcealedKan(int32_t seat, int32_t kind, int32_t reds) {
    if (seat < 0 || seat > 3) return;
    drawnSlot[seat] = -1;
    DealEvent e = Event(DealEventKind::ConcealedKan, seat);
    const int32_t red = GetAkaPai(kind);
    for (int32_t i = 0; i < 4; ++i) e.meld[i] = i >= 4 - reds && red != kNone ? red : kind;  // red ones last
    e.tile = kind;
    EmitDealEvent(e);
}

void AnnounceAddedKan(int32_t seat, int32_t tile) {
    if (seat < 0 || seat > 3) return;
    drawnSlot[seat] = -1;
    DealEvent e = Event(DealEventKind::AddedKan, seat);
    e.tile = tile;
    EmitDealEvent(e);
}

void AnnounceNewDora(int32_t indicator) {
    DealEvent e = Event(DealEventKind::NewDora);
    e.tile = indicator;
    EmitDealEvent(e);
}

void AnnounceRiichiAccepted(int32_t seat) {
    DealEvent e = Event(DealEventKind::RiichiAccepted, seat);
    for (int32_t s = 0; s < 4; ++s) e.scores[s] = seatState[s].score;
    e.riichiSticks = tableState.riichiSticks;
    EmitDealEvent(e);
}

void AnnounceWin() {
    const int32_t w = winResult.winner, payer = winResult.payer;
    if (w < 0 || w > 3) return;
    const bool tsumo = winResult.isTsumo != 0;
    const RulesContext& cx = dealContext;
    DealEvent e = Event(DealEventKind::Win, w);
    e.from = static_cast<int8_t>(tsumo ? w : payer);
    e.tsumo = tsumo;
    e.robbedKan = !tsumo && claimState.checkMode == WinKind::Chankan;
    e.responsible = static_cast<int8_t>(Responsible(w, payer, tsumo));
    Deltas(e.deltas);
    e.points = winResult.points;
    e.dealerWon = winResult.dealerWon != 0;
    e.han = cx.AgariScore.yaku.hanSum;
    e.fu = RoundFu(cx.AgariScore.totalFu);
    e.yakuman = cx.YakumanList.count > 0;
    const YakuListRecord& list = cx.AgariScore.yaku;
    for (int32_t i = 0; i < list.count && i < 100 && e.yakuCount < kMaxEventYaku; ++i)
        if (list.id[i] >= 0) e.yaku[e.yakuCount++] = EventYaku{static_cast<int16_t>(list.id[i]), static_cast<int16_t>(list.han[i])};
    DoraSources(e, cx, w);
    e.setsKnown = cx.AgariShape == kShapeRunsFirst || cx.AgariShape == kShapeTripletsFirst;
    for (int32_t i = 0; i < 4; ++i) {
        const Mentsu& m = cx.AgariMentsu[i];
        e.tripletKinds[i] = m.setKind == kSetTriplet || m.setKind == kSetKan ? Kind(m.tile[0]) : 0;
    }
    e.seatWind = seatState[w].seatWind;
    for (int32_t t : tehai[w].tile)
        if (t && e.winHandCount < 14) e.winHand[e.winHandCount++] = t;
    if (!tsumo && e.winHandCount < 14) e.winHand[e.winHandCount++] = claimState.checkTile;
    e.tile = e.winHandCount > 0 ? e.winHand[e.winHandCount - 1] : 0;
    e.fault = CheckTableInvariants();
    EmitDealEvent(e);
}

void AnnounceDrawnDeal(DrawKind kind) {
    DealEvent e = Event(DealEventKind::DrawnDeal, kind == DrawKind::NineTerminals ? drawResult.declarer : -1);
    e.drawKind = kind;
    e.fault = CheckTableInvariants();
    EmitDealEvent(e);
}

void AnnounceDealEnd(bool drawn) {
    DealEvent e = Event(DealEventKind::DealEnd);
    e.drawn = drawn;
    Deltas(e.deltas);
    for (int32_t s = 0; s < 4; ++s) {
        e.scores[s] = seatState[s].score;
        e.tenpai[s] = e.drawn && seatState[s].isTenpai;
        if (!e.tenpai[s]) continue;
        int32_t n = 0;
        for (int32_t t : tehai[s].tile)
            if (t && n < 14) e.hands[s][n++] = t;
    }
    EmitDealEvent(e);
}

void AnnounceGameEnd() {
    DealEvent e = Event(DealEventKind::GameEnd);
    for (int32_t s = 0; s < 4; ++s) {
        e.scores[s] = seatState[s].score;
        e.ranks[s] = flowState.finalRank[s];
    }
    EmitDealEvent(e);
}
