// Fu lines, the limit table and the payment split, with the repeat
// counter, the riichi deposits and responsibility (包).
#include "rules/score.h"

#include <cstring>
#include <utility>

namespace {

void AddFuLine(AgariScoreRecord& a, const char* name, int32_t fu) {
    if (a.fuLineCount >= 8) return;
    FuLine& l = a.line[a.fuLineCount++];
    std::strncpy(l.name, name, sizeof l.name - 1);
    l.name[sizeof l.name - 1] = '\0';
    l.fu = fu;
}

int32_t MentsuFu(const Mentsu& m) {
    if (m.setKind == kSetRun) return 0;
    int32_t fu = IsChunchanPai(m.tile[0]) ? 2 : 4;
    if (m.openState == kConcealed) fu *= 2;
    if (m.setKind == kSetKan) fu *= 4;
    return fu;
}

void CountFu(RulesContext& cx) {
    const WinQuestion& q = cx.Question;
    AgariScoreRecord& a = cx.AgariScore;
    if (cx.AgariShape == kShapeChiitoi) {
        AddFuLine(a, "特例", 25);
        a.totalFu = 25;
        return;
    }
    a.baseFu = 20;
    AddFuLine(a, "副底", 20);
    if (q.tsumo) {
        if (!cx.PinfuFlag) { a.tsumoFu = 2; AddFuLine(a, "自模", 2); }
    } else if (!q.open) {
        a.ronFu = 10;
        AddFuLine(a, "加符", 10);
    }
    switch (cx.MachiType) {
        case kMachiTanki: AddFuLine(a, "単騎", a.machiFu = 2); break;
        case kMachiPenchan: AddFuLine(a, "辺張", a.machiFu = 2); break;
        case kMachiKanchan: AddFuLine(a, "嵌張", a.machiFu = 2); break;
        case kMachiRyanmen: AddFuLine(a, "両面", a.machiFu = 0); break;
        default: AddFuLine(a, "双ポン", a.machiFu = 0); break;
    }
    a.totalFu = a.baseFu + a.tsumoFu + a.ronFu + a.machiFu;
    for (int i = 0; i < 4; ++i) a.totalFu += a.mentsuFu[i] = MentsuFu(cx.AgariMentsu[i]);
    a.jantoFu = 2 * GetYakuhaiHan(q.roundWind, q.seatWind, cx.AgariJanto[0]);
    a.totalFu += a.jantoFu;
    if (!cx.PinfuFlag && a.totalFu == 20) {
        AddFuLine(a, "特例", 10);
        a.totalFu = 30;
    }
}

void SortAndMerge(YakuListRecord& l) {
    for (int i = 0; i + 1 < l.count; ++i)
        for (int j = i + 1; j < l.count; ++j)
            if (l.id[i] > l.id[j]) {
                std::swap(l.id[i], l.id[j]);
                std::swap(l.han[i], l.han[j]);
            }
    for (int i = 0; i + 1 < l.count; ++i) {
        if (l.id[i] == -1) continue;
        for (int j = i + 1; j < l.count; ++j)
            if (l.id[j] == l.id[i]) {
                l.han[i] += l.han[j];
                l.id[j] = -1;
            }
    }
}

int32_t RoundUp(int32_t v, int32_t unit) { return (v + unit - 1) / unit * unit; }

}  // namespace

int32_t RoundFu(int32_t fu) { return fu == 25 ? 25 : RoundUp(fu, 10); }

int32_t CalcAgariScore(RulesContext& cx) {
    const WinQuestion& q = cx.Question;
    WinSettlement& out = cx.Settlement;
    out = WinSettlement{};
    const int32_t w = q.winner & 3;
    out.dealerWon = q.seatWinds[w] == 0;
    std::memset(&cx.AgariScore, 0, sizeof cx.AgariScore);
    CountFu(cx);
    cx.AgariScore.yaku = cx.YakumanList.count > 0 ? cx.YakumanList : cx.YakuList;
    out.points = CalcTensu(cx, cx.AgariScore.yaku.hanSum, cx.AgariScore.totalFu, out.dealerWon);
    SetPayment(cx, w, q.payer & 3, out.dealerWon, out.points);
    SortAndMerge(cx.AgariScore.yaku);
    return 1;
}

int32_t CalcTensu(RulesContext& cx, int32_t han, int32_t fu, bool dealer) {
    char* name = cx.AgariScore.limitName;
    name[0] = '\0';
    auto setName = [name](const char* s) { std::strncpy(name, s, sizeof(AgariScoreRecord::limitName) - 1); };
    fu = RoundFu(fu);
    const int32_t m = dealer ? 12000 : 8000;
    const bool combine = cx.Question.rules.YakumanCombine;
    int32_t points;
    if (han >= 400 && combine) { points = 16 * m; setName(kLimitNames[kLimitFourfold]); }
    else if (han >= 300 && combine) { points = 12 * m; setName(kLimitNames[kLimitTriple]); }
    else if (han >= 200 && combine) { points = 8 * m; setName(kLimitNames[kLimitDouble]); }
    else if (han >= 100) { points = 4 * m; setName(kLimitNames[kLimitYakuman]); }
    else if (han >= 13 && cx.Question.rules.KazoeYakuman) { points = 4 * m; setName(kLimitNames[kLimitCounted]); }
    else if (han >= 11) { points = 3 * m; setName(kLimitNames[kLimitSanbaiman]); }
    else if (han >= 8) { points = 2 * m; setName(kLimitNames[kLimitBaiman]); }
    else if (han >= 6) { points = m * 3 / 2; setName(kLimitNames[kLimitHaneman]); }
    else {
        points = fu * (dealer ? 24 : 16) * (1 << (han < 0 ? 0 : han));
        if (points >= m) { points = m; setName(kLimitNames[kLimitMangan]); }
    }
    return RoundUp(points, 100);
}

void SetPayment(RulesContext& cx, int32_t w, int32_t p, bool dealer, int32_t points) {
    const WinQuestion& q = cx.Question;
    WinSettlement& t = cx.Settlement;
    const int32_t rc = q.repeatCounter;
    t.bonus[w] = q.riichiSticks * 1000;
    if (p != w) {
        bool shared = false;
        for (int d = 1; d <= 3; ++d) shared = shared || q.responsible[(p + d) % 4];
        if (!shared) {
            t.pay[p][w] = points + 300 * rc;
            return;
        }
        t.pay[p][w] = points / 2 + 300 * rc;
        for (int s = 0; s < 4; ++s)
            if (s != p && s != w && q.responsible[s]) {
                t.pay[s][w] = points / 2;
                break;
            }
        return;
    }
    const TsumoShares share = TsumoSharesOf(points, dealer);
    for (int s = 0; s < 4; ++s) {
        if (s == w) continue;
        t.pay[s][w] = (q.seatWinds[s] == 0 ? share.fromDealer : share.fromChild) + 100 * rc;
    }
}

TsumoShares TsumoSharesOf(int32_t points, bool dealerWon) {
    if (dealerWon) {
        const int32_t each = RoundUp(points, 300) / 3;
        return TsumoShares{each, each};
    }
    return TsumoShares{RoundUp(points / 4, 100), RoundUp(points / 2, 100)};
}

bool JudgeWin(RulesContext& cx) {
    if (CheckAgari(cx) != kAgariComplete) return false;
    return CheckYaku(cx);
}

bool JudgeAndScore(RulesContext& cx) {
    if (!JudgeWin(cx)) return false;
    CalcAgariScore(cx);
    return true;
}
