// The yaku judge: one predicate per yaku over the winning sets, applied in
// the fixed order the game has always used, then dora.
#include "rules/yaku.h"

#include <cstring>
#include <initializer_list>

namespace {

struct RowInit {
    int32_t id;
    const char* name;
    int32_t closed, open;
};

constexpr RowInit kRows[] = {
    {0, "立直", 1, 1}, {1, "門前清模和", 1, 1}, {2, "役牌", 1, 1}, {3, "平和", 1, 1},
    {4, "断ヤオ", 1, 1}, {5, "一盃口", 1, 1}, {6, "海底模月", 1, 1}, {7, "河底撈魚", 1, 1},
    {8, "嶺上開花", 1, 1}, {9, "槍槓", 1, 1}, {10, "三色同順", 2, 1}, {11, "一気通貫", 2, 1},
    {12, "全帯ヤオ", 2, 1}, {13, "対々和", 2, 2}, {14, "ダブル立直", 2, 1}, {15, "七対子", 2, 1},
    {16, "三暗刻", 2, 2}, {17, "混老頭", 2, 2}, {18, "三槓子", 2, 2}, {19, "三色同刻", 2, 2},
    {20, "混一色", 3, 2}, {21, "純全帯ヤオ", 3, 2}, {22, "二盃口", 3, 1}, {23, "小三元", 4, 4},
    {24, "流し満貫", 5, 1}, {25, "清一色", 6, 5},
    {30, "国士無双", 100, 100}, {31, "四暗刻", 100, 100}, {32, "大三元", 100, 100},
    {33, "大四喜和", 100, 100}, {34, "小四喜和", 100, 100}, {35, "天和", 100, 100},
    {36, "地和", 100, 100}, {37, "字一色", 100, 100}, {38, "緑一色", 100, 100},
    {39, "九蓮宝燈", 100, 100}, {40, "清老頭", 100, 100}, {41, "四槓子", 100, 100},
    {42, "一発", 1, 1}, {43, "ドラ", 1, 1}, {44, "人和", 0, 0}, {45, "十三不搭", 100, 100},
    {46, "三連刻", 2, 2}, {47, "四連刻", 100, 100}, {48, "大車輪", 100, 100},
    {49, "八連荘", 100, 100},
};

// The predicates read one context's winning sets; a judgement adds to its
// yaku lists.
struct Judge {
    RulesContext& cx;
    const WinQuestion& q = cx.Question;

    // Set tiles are compared by kind throughout.
    int32_t First(int i) { return Kind(cx.AgariMentsu[i].tile[0]); }
    int32_t Last(int i) { return Kind(cx.AgariMentsu[i].tile[2]); }
    bool IsRun(int i) { return cx.AgariMentsu[i].setKind == kSetRun; }
    bool IsTripletOrKan(int i) {
        return cx.AgariMentsu[i].setKind == kSetTriplet || cx.AgariMentsu[i].setKind == kSetKan;
    }
    int32_t Pair() { return Kind(cx.AgariJanto[0]); }
    static int32_t Decade(int32_t kind) { return kind - kind % 10; }
    static int32_t Rank(int32_t kind) { return kind % 10; }
    static bool IsHonour(int32_t kind) { return kind > 30; }

    bool HasRunAt(int32_t kind) {
        for (int i = 0; i < 4; ++i)
            if (IsRun(i) && First(i) == kind) return true;
        return false;
    }
    bool HasTripletOf(int32_t kind) {
        for (int i = 0; i < 4; ++i)
            if (IsTripletOrKan(i) && First(i) == kind) return true;
        return false;
    }

    // The 14 codes of cx.ChiitoiList, in order.
    const int32_t* ChiitoiCodes() const { return &cx.ChiitoiList[0][0]; }

    template <class Pred>
    bool ChiitoiAll(Pred pred) const {
        for (int i = 0; i < 14; ++i)
            if (!pred(Kind(ChiitoiCodes()[i]))) return false;
        return true;
    }

    static bool Simple(int32_t k) { return IsChunchanPai(k); }
    static bool Orphan(int32_t k) { return IsOrphan(k); }

    bool Tanyao() {
        if (!IsChunchanPai(Pair())) return false;
        for (int i = 0; i < 4; ++i)
            if (!IsChunchanPai(First(i)) || !IsChunchanPai(Last(i))) return false;
        return true;
    }

    bool Pinfu() {
        if (GetYakuhaiHan(q.roundWind, q.seatWind, Pair()) != 0) return false;
        for (int i = 0; i < 4; ++i)
            if (!IsRun(i)) return false;
        return cx.MachiType == kMachiRyanmen;
    }

    bool Sanshoku() {
        for (int i = 0; i < 2; ++i) {
            int32_t k = First(i);
            if (IsRun(i) && k < 10 && HasRunAt(k + 10) && HasRunAt(k + 20)) return true;
        }
        return false;
    }

    bool Ittsu() {
        for (int32_t d : {1, 11, 21})
            if (HasRunAt(d) && HasRunAt(d + 3) && HasRunAt(d + 6)) return true;
        return false;
    }

    // Outside hands: every run 123 or 789, every triplet and the pair pass `ok`.
    bool Outside(bool (*ok)(int32_t)) {
        if (!ok(Pair())) return false;
        for (int i = 0; i < 4; ++i) {
            if (IsRun(i)) {
                if (Rank(First(i)) != 1 && Rank(First(i)) != 7) return false;
            } else if (!ok(First(i))) {
                return false;
            }
        }
        return true;
    }
    bool Chanta() { return Outside(Orphan); }
    bool Junchan() { return Outside(IsTerminal); }

    bool AllTriplets(bool (*ok)(int32_t)) {
        if (!ok(Pair())) return false;
        for (int i = 0; i < 4; ++i)
            if (!IsTripletOrKan(i) || !ok(First(i))) return false;
        return true;
    }
    bool Honroutou() { return AllTriplets(Orphan); }
    bool Chinroutou() { return AllTriplets(IsTerminal); }

    bool Toitoi() {
        for (int i = 0; i < 4; ++i)
            if (IsRun(i)) return false;
        return true;
    }

    bool SanshokuDoukou() {
        for (int i = 0; i < 2; ++i) {
            int32_t k = First(i);
            if (IsTripletOrKan(i) && k < 10 && HasTripletOf(k + 10) && HasTripletOf(k + 20)) return true;
        }
        return false;
    }

    bool Honitsu() {
        int32_t d = Decade(First(0));
        auto fits = [d](int32_t k) { return Decade(k) == d || Decade(k) >= 30; };
        for (int i = 1; i < 4; ++i)
            if (!fits(First(i))) return false;
        return fits(Pair());
    }

    bool Chinitsu() {
        int32_t d = Decade(Pair());
        for (int i = 0; i < 4; ++i)
            if (Decade(First(i)) != d) return false;
        return true;
    }

    bool Tsuuiisou() { return Pair() >= 30 && First(0) > 30; }

    static bool Green(int32_t k) { return k == 22 || k == 23 || k == 24 || k == 26 || k == 28 || k == 41; }
    bool Ryuuiisou() {
        if (!Green(Pair())) return false;
        for (int i = 0; i < 4; ++i) {
            if (IsRun(i) ? First(i) != 22 : !Green(First(i))) return false;
        }
        return true;
    }

    // Nine gates: closed and without any meld (a concealed kan's stored tiles
    // are not hand tiles).
    bool Chuuren() {
        if (q.meldCount != 0) return false;
        int32_t c[44] = {};
        c[Pair()] += 2;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) ++c[Kind(cx.AgariMentsu[i].tile[j])];
        int32_t base = 0;
        for (int32_t b : {1, 11, 21})
            if (c[b] > 0) { base = b; break; }
        if (base == 0) return false;
        if (c[base] < 3 || c[base + 8] < 3) return false;
        c[base] -= 3;
        c[base + 8] -= 3;
        for (int r = 1; r <= 7; ++r) {
            if (c[base + r] < 1) return false;
            --c[base + r];
        }
        for (int r = 0; r <= 8; ++r)
            if (c[base + r] > 0) return true;
        return false;
    }

    // 1: three consecutive triplets, 2: four.
    int32_t Renkou() {
        int32_t result = 0;
        for (int i = 0; i < 2; ++i) {
            int32_t k = First(i);
            if (!IsTripletOrKan(i) || k >= 30) continue;
            if (HasTripletOf(k + 1) && HasTripletOf(k + 2)) {
                if (HasTripletOf(k + 3)) return 2;
                result = 1;
            }
        }
        return result;
    }

    bool Daisharin() {
        const OptionRecord& o = q.rules;
        if (!o.Daisharin) return false;
        int32_t p = Pair();
        bool pairOk;
        if (!o.DaisharinOtherSuits)
            pairOk = o.DaisharinOtherRuns ? (p == 11 || p == 12 || p == 13) : p == 12;
        else
            pairOk = p < 30 && (o.DaisharinOtherRuns ? (Rank(p) >= 1 && Rank(p) <= 3) : Rank(p) == 2);
        if (!pairOk || First(0) != p + 1 || First(2) != p + 4) return false;
        int32_t* out = &cx.ChiitoiList[0][0];
        int n = 0;
        out[n++] = cx.AgariJanto[0];
        out[n++] = cx.AgariJanto[1];
        for (int a = 0; a < 4; a += 2)
            for (int j = 0; j < 3; ++j) {
                out[n++] = cx.AgariMentsu[a].tile[j];
                out[n++] = cx.AgariMentsu[a + 1].tile[j];
            }
        return true;
    }

    int32_t Column() const { return q.open ? 1 : 0; }

    void JudgeChiitoitsu() {
        auto firstPair = Kind(cx.ChiitoiList[0][0]);
        int32_t d = Decade(firstPair);
        if (IsHonour(firstPair)) {
            AddYaku(cx, kYakuTsuuiisou, 0, true);
        } else if (ChiitoiAll([this](int32_t k) { return Decade(k) == Decade(Kind(cx.ChiitoiList[0][0])); })) {
            AddYaku(cx, kYakuChinitsu, 0, false);
        } else {
            bool hon = true;
            for (int i = 0; i < 14; ++i) {
                int32_t k = Kind(ChiitoiCodes()[i]);
                if (Decade(k) != d && !IsHonour(k)) hon = false;
            }
            if (hon) AddYaku(cx, kYakuHonitsu, 0, false);
        }
        if (ChiitoiAll(Orphan)) {
            AddYaku(cx, kYakuHonroutou, 0, false);  // 混老頭 and 全帯ヤオ share the test
        } else if (ChiitoiAll(Simple)) {
            AddYaku(cx, kYakuTanyao, 0, false);
        }
        AddYaku(cx, kYakuChiitoitsu, 0, false);
    }

    // Returns true when the judgement ends at once (十三不搭, 大車輪).
    bool JudgeStandard() {
        if (cx.ShiisanPuutaaFlag) {
            AddYaku(cx, kYakuShiisanPuutaa, 0, true);
            std::memcpy(cx.KokushiList, cx.ShiisanPuutaaList, sizeof cx.KokushiList);
            cx.AgariShape = kShapeKokushi;
            return true;
        }
        const bool closed = !q.open;
        const int32_t col = Column();
        if (closed && Chuuren()) AddYaku(cx, kYakuChuuren, 0, true);

        if (Tsuuiisou()) AddYaku(cx, kYakuTsuuiisou, 0, true);
        else if (Ryuuiisou()) AddYaku(cx, kYakuRyuuiisou, 0, true);
        else if (Chinitsu()) AddYaku(cx, kYakuChinitsu, col, false);
        else if (Honitsu()) AddYaku(cx, kYakuHonitsu, col, false);

        if (Chinroutou()) AddYaku(cx, kYakuChinroutou, 0, true);
        else if (Junchan()) AddYaku(cx, kYakuJunchan, col, false);
        else if (Honroutou()) AddYaku(cx, kYakuHonroutou, 0, false);
        else if (Chanta()) AddYaku(cx, kYakuChanta, col, false);
        else if ((closed || q.rules.Kuitan) && Tanyao()) AddYaku(cx, kYakuTanyao, 0, false);

        int32_t y = 0;
        for (int i = 0; i < 4; ++i) y += GetYakuhaiHan(q.roundWind, q.seatWind, cx.AgariMentsu[i].tile[0]);
        int32_t dragons = CountMentsu(cx, kSetTriplet, kOpen, 39) + CountMentsu(cx, kSetTriplet, kOpen, 41) +
                          CountMentsu(cx, kSetTriplet, kOpen, 43);
        if (dragons == 3) {
            AddYaku(cx, kYakuDaisangen, 0, true);
            y -= 3;
        } else if (dragons == 2 && (Pair() == 39 || Pair() == 41 || Pair() == 43) && !HasTripletOf(Pair())) {
            AddYaku(cx, kYakuShousangen, 0, false);
            y -= 2;
        }
        for (int32_t i = 0; i < y; ++i) AddYaku(cx, kYakuYakuhai, 0, false);

        if (closed) {
            int32_t p = 0;
            for (int i = 0; i < 4; ++i)
                for (int j = i + 1; j < 4; ++j)
                    if (IsRun(i) && IsRun(j) && First(i) == First(j)) ++p;
            if (p >= 2) {
                if (Daisharin()) {
                    AddYaku(cx, kYakuDaisharin, 0, true);
                    cx.AgariShape = kShapeChiitoi;
                    return true;
                }
                AddYaku(cx, kYakuRyanpeikou, 0, false);
            } else if (p == 1) {
                AddYaku(cx, kYakuIipeikou, 0, false);
            }
        }

        int32_t winds = CountMentsu(cx, kSetTriplet, kOpen, 31) + CountMentsu(cx, kSetTriplet, kOpen, 33) +
                        CountMentsu(cx, kSetTriplet, kOpen, 35) + CountMentsu(cx, kSetTriplet, kOpen, 37);
        if (winds == 4) AddYaku(cx, kYakuDaisuushii, 0, true);
        else if (winds == 3 && Pair() >= 31 && Pair() <= 37 && !HasTripletOf(Pair())) AddYaku(cx, kYakuShousuushii, 0, true);

        int32_t kans = CountMentsu(cx, kSetKan, kOpen, kAnyKind);
        if (kans == 4) AddYaku(cx, kYakuSuukantsu, 0, true);
        else if (kans == 3) AddYaku(cx, kYakuSankantsu, 0, false);

        int32_t concealed = CountMentsu(cx, kSetTriplet, kConcealed, kAnyKind);
        if (concealed == 4) AddYaku(cx, kYakuSuuankou, 0, true);
        else if (concealed == 3) AddYaku(cx, kYakuSanankou, 0, false);

        if (q.rules.SanRenkou || q.rules.SuuRenkou) {
            int32_t r = Renkou();
            if (r == 2 && q.rules.SuuRenkou) AddYaku(cx, kYakuSuurenkou, 0, true);
            else if (r == 2 && q.rules.SanRenkou) AddYaku(cx, kYakuSanrenkou, 0, false);
            else if (r == 1 && q.rules.SanRenkou) AddYaku(cx, kYakuSanrenkou, 0, false);
        }

        if (SanshokuDoukou()) AddYaku(cx, kYakuSanshokuDoukou, 0, false);
        if (Toitoi()) AddYaku(cx, kYakuToitoi, 0, false);
        if (Sanshoku()) AddYaku(cx, kYakuSanshoku, col, false);
        if (Ittsu()) AddYaku(cx, kYakuIttsu, col, false);

        cx.PinfuFlag = 0;
        if (closed && Pinfu()) {
            AddYaku(cx, kYakuPinfu, 0, false);
            cx.PinfuFlag = 1;
        }
        return false;
    }
};

}  // namespace

void InitYakuTable(const OptionRecord& rules) {
    std::memset(YakuTable, 0, sizeof YakuTable);
    for (YakuRow& row : YakuTable) row.hanClosed = row.hanOpen = 1;
    for (const RowInit& r : kRows) {
        YakuRow& row = YakuTable[r.id];
        std::strncpy(row.name, r.name, sizeof row.name - 1);
        row.hanClosed = r.closed;
        row.hanOpen = r.open;
    }
    YakuTable[kYakuRenhou].hanClosed = YakuTable[kYakuRenhou].hanOpen = rules.RenhouHan;
}

int32_t AddYaku(RulesContext& cx, int32_t id, int32_t column, bool yakuman) {
    YakuListRecord& list = yakuman ? cx.YakumanList : cx.YakuList;
    int32_t han = column == 0 ? YakuTable[id].hanClosed : YakuTable[id].hanOpen;
    // 人和's worth is a rule: the question's, whatever the table was built with.
    if (id == kYakuRenhou) han = cx.Question.rules.RenhouHan;
    if (list.count < 100) {
        list.id[list.count] = id;
        list.han[list.count] = han;
        ++list.count;
    }
    list.hanSum += han;
    return list.count;
}

int32_t CountMentsu(const RulesContext& cx, int32_t setKind, int32_t maxOpenState, int32_t kind) {
    int32_t n = 0;
    for (const Mentsu& m : cx.AgariMentsu) {
        if (m.openState > maxOpenState) continue;
        bool kindOk = setKind == kSetTriplet ? (m.setKind == kSetTriplet || m.setKind == kSetKan) : m.setKind == setKind;
        if (kindOk && (kind == kAnyKind || Kind(m.tile[0]) == kind)) ++n;
    }
    return n;
}

int32_t CountPaiInAgari(const RulesContext& cx, int32_t kind) {
    int32_t n = 0;
    if (cx.AgariShape == kShapeChiitoi) {
        for (int i = 0; i < 14; ++i) n += Kind(cx.ChiitoiList[i / 2][i % 2]) == kind;
        return n;
    }
    if (Kind(cx.AgariJanto[0]) == kind) n += 2;
    for (const Mentsu& m : cx.AgariMentsu) {
        for (int32_t t : m.tile) n += Kind(t) == kind;
        if (m.setKind == kSetKan && Kind(m.tile[0]) == kind) ++n;
    }
    return n;
}

int32_t CountAkaDora(const RulesContext& cx) {
    auto isRed = [](int32_t code) { return code != 0 && GetAkaPai(code) == code; };
    int32_t n = 0;
    if (cx.AgariShape == kShapeChiitoi) {
        for (int i = 0; i < 14; ++i) n += isRed(cx.ChiitoiList[i / 2][i % 2]);
        return n;
    }
    n += isRed(cx.AgariJanto[0]) + isRed(cx.AgariJanto[1]);
    for (const Mentsu& m : cx.AgariMentsu) {
        int32_t k = Kind(m.tile[0]);
        if (m.setKind == kSetKan && (k == 5 || k == 15 || k == 25)) {
            const OptionRecord& o = cx.Question.rules;
            n += k == 5 ? o.RedManCount : k == 15 ? o.RedPinCount : o.RedSouCount;
        } else {
            for (int32_t t : m.tile) n += isRed(t);
        }
    }
    return n;
}

int32_t CountUraDora(const RulesContext& cx) {
    const WinQuestion& q = cx.Question;
    if (!q.riichi) return 0;
    const int32_t shown = q.indicatorCount < 1 ? 1 : q.indicatorCount > 5 ? 5 : q.indicatorCount;
    int32_t n = 0;
    if (q.rules.UraDora) n += CountPaiInAgari(cx, GetNextPai(q.uraIndicator[0]));
    if (q.rules.KanUraDora)
        for (int i = 1; i < shown; ++i) n += CountPaiInAgari(cx, GetNextPai(q.uraIndicator[i]));
    return n;
}

int32_t CountDora(const RulesContext& cx) {
    const WinQuestion& q = cx.Question;
    const int32_t shown = q.indicatorCount < 1 ? 1 : q.indicatorCount > 5 ? 5 : q.indicatorCount;
    int32_t n = CountPaiInAgari(cx, GetNextPai(q.doraIndicator[0]));
    if (q.rules.KanDora)
        for (int i = 1; i < shown; ++i) n += CountPaiInAgari(cx, GetNextPai(q.doraIndicator[i]));
    return n + CountUraDora(cx) + CountAkaDora(cx);
}

bool CheckYaku(RulesContext& cx) {
    const WinQuestion& q = cx.Question;
    const WinKind winType = q.kind;
    const bool closed = !q.open;
    if ((cx.AgariShape == kShapeRunsFirst || cx.AgariShape == kShapeTripletsFirst) && !cx.ShiisanPuutaaFlag)
        MakeMentsuList(cx);
    std::memset(&cx.YakuList, 0, sizeof cx.YakuList);
    std::memset(&cx.YakumanList, 0, sizeof cx.YakumanList);
    cx.PinfuFlag = 0;
    cx.MachiType = GetMachiType(cx);

    if (q.firstGoAround && !cx.ShiisanPuutaaFlag) {
        if (winType == WinKind::Tsumo) AddYaku(cx, q.seatWind == 0 ? kYakuTenhou : kYakuChiihou, 0, true);
        else if (winType == WinKind::Ron && q.rules.Renhou)
            AddYaku(cx, kYakuRenhou, 0, q.rules.RenhouHan >= 100);
    }
    Judge judge{cx};
    if (cx.AgariShape == kShapeKokushi) {
        AddYaku(cx, kYakuKokushi, 0, true);
    } else if (cx.AgariShape == kShapeChiitoi) {
        judge.JudgeChiitoitsu();
    } else if (judge.JudgeStandard()) {
        return true;
    }
    if (q.riichi) {
        AddYaku(cx, q.doubleRiichi ? kYakuDoubleRiichi : kYakuRiichi, 0, false);
        if (q.ippatsu) AddYaku(cx, kYakuIppatsu, 0, false);
    }
    if (winType == WinKind::Rinshan) AddYaku(cx, kYakuRinshan, 0, false);
    else if (winType == WinKind::Chankan) AddYaku(cx, kYakuChankan, 0, false);
    if (q.wallLeft == 0) {
        if (winType == WinKind::Tsumo) AddYaku(cx, kYakuHaitei, 0, false);
        else if (winType == WinKind::Ron) AddYaku(cx, kYakuHoutei, 0, false);
    }
    if (closed && (winType == WinKind::Tsumo || winType == WinKind::Rinshan)) AddYaku(cx, kYakuTsumo, 0, false);
    if (cx.YakuList.count == 0 && cx.YakumanList.count == 0) return false;
    int32_t dora = CountDora(cx);
    for (int32_t i = 0; i < dora; ++i) AddYaku(cx, kYakuDora, 0, false);
    return true;
}
