#include "table/win_yaku.h"

#include "rules/yaku.h"

namespace {

void Add(WinYakuList& l, int32_t code, int32_t han) {
    if (l.count < kMaxWinYaku) l.entry[l.count++] = WinYaku{static_cast<int16_t>(code), static_cast<int16_t>(han)};
}

// The judge folds every wind and dragon set into one 役牌 and (for 小三元)
// counts the two dragon sets inside 小三元's own han; the records name each
// set and give 小三元 two. Split when the sets account for the judge's han
// exactly; the difference is taken from 小三元.
struct YakuhaiSplit {
    WinYaku entry[8];
    int32_t count = 0;
    int32_t shousangenLess = 0;
    bool exact = false;
};

YakuhaiSplit SplitYakuhai(const DealEvent& e, int32_t roundWind) {
    YakuhaiSplit s;
    int32_t judged = 0, shousangen = -1, sum = 0;
    for (int32_t i = 0; i < e.yakuCount; ++i) {
        if (e.yaku[i].id == kYakuYakuhai) judged = e.yaku[i].han;
        if (e.yaku[i].id == kYakuShousangen) shousangen = e.yaku[i].han;
    }
    if (!e.setsKnown) return s;
    for (const int32_t k : e.tripletKinds) {
        if (k == 39 || k == 41 || k == 43) {
            s.entry[s.count++] = WinYaku{static_cast<int16_t>(kWinDragon + (k - 39) / 2), 1};
        } else if (k >= 31 && k <= 37) {
            const int32_t wind = (k - 31) / 2;
            if (e.seatWind == wind) s.entry[s.count++] = WinYaku{static_cast<int16_t>(kWinSeatWind + wind), 1};
            if (roundWind == wind) s.entry[s.count++] = WinYaku{static_cast<int16_t>(kWinRoundWind + wind), 1};
        }
    }
    for (int32_t i = 0; i < s.count; ++i) sum += s.entry[i].han;
    s.shousangenLess = sum - judged;
    s.exact = s.shousangenLess == 0 || (shousangen > s.shousangenLess && s.shousangenLess > 0);
    return s;
}

// ドラ as the judge counted it, split into the indicators' dora, red fives
// and ura dora when the three parts add up to it.
void AddDora(WinYakuList& l, const DealEvent& e, int32_t judged) {
    if (e.doraCount + e.uraCount + e.redCount != judged) {
        Add(l, kWinDora, judged);
        return;
    }
    if (e.doraCount) Add(l, kWinDora, e.doraCount);
    if (e.redCount) Add(l, kWinAkaDora, e.redCount);
    if (e.uraCount) Add(l, kWinUraDora, e.uraCount);
}

}  // namespace

WinYakuList SplitWinYaku(const DealEvent& e, int32_t roundWind) {
    WinYakuList l;
    l.yakuman = e.yakuman;
    const YakuhaiSplit split = SplitYakuhai(e, roundWind);
    bool setsNamed = false;  // 小三元 alone leaves the judge no 役牌 entry
    int32_t dora = 0;
    for (int32_t i = 0; i < e.yakuCount; ++i) {
        const int32_t id = e.yaku[i].id, han = e.yaku[i].han;
        if (!l.yakuman && split.exact && !setsNamed && (id == kYakuYakuhai || id == kYakuShousangen)) {
            setsNamed = true;
            for (int32_t j = 0; j < split.count; ++j) Add(l, split.entry[j].code, split.entry[j].han);
        }
        if (l.yakuman) {
            Add(l, id, han);
        } else if (id == kYakuDora) {
            dora = han;
        } else if (id == kYakuYakuhai) {
            if (!split.exact) Add(l, kWinYakuhaiWhole, han);
        } else if (id == kYakuShousangen && split.exact) {
            Add(l, id, han - split.shousangenLess);
        } else {
            Add(l, id, han);
        }
    }
    if (dora > 0) AddDora(l, e, dora);
    return l;
}
