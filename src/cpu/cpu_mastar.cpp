// Base-class behaviour of the opponents.
#include "cpu/cpu_mastar.h"

#include "cpu/efficiency.h"
#include "cpu/evaluation.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/hand.h"
#include "rules/score.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/deal_context.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

CPU_MASTAR::CPU_MASTAR() : portraitNo(0), voiceNo(0), seat(0) {
    std::memset(name, 0, sizeof name);
    std::memset(profile, 0, sizeof profile);
}

void CPU_MASTAR::SetProfile(const char* displayName, const char* line0, const char* line1,
                            const char* line2, const char* line3) {
    std::snprintf(name, sizeof name, "%s", displayName);
    const char* lines[kProfileLines] = {line0, line1, line2, line3};
    for (int i = 0; i < kProfileLines; ++i)
        std::snprintf(profile[i], sizeof profile[i], "%s", lines[i]);
}

void CPU_MASTAR::Speak(int, int, int, int, int) {}
void CPU_MASTAR::StartDeal() {}

bool CPU_MASTAR::ChooseChi(int, int* option) {
    *option = 0;
    return false;
}

bool CPU_MASTAR::ChoosePon(int) { return false; }
bool CPU_MASTAR::ChooseMinkan(int) { return false; }

bool CPU_MASTAR::DecideChi(int tile, int* option) {
    if (!ChooseChi(tile, option)) return false;
    if (!Strong()) return true;
    const int32_t i = *option;
    if (i >= 0 && i < 5 && i < turnLists.chiCount) {
        const int32_t used[2] = {Kind(turnLists.chiOption[i][0]), Kind(turnLists.chiOption[i][1])};
        if (CallKeepsAYaku(used, 2, Kind(tile), false) && CallAdvances(used, 2, Kind(tile), false)) return true;
    }
    *option = 0;
    return false;
}

bool CPU_MASTAR::DecidePon(int tile) {
    if (!ChoosePon(tile)) return false;
    const int32_t used[2] = {Kind(tile), Kind(tile)};
    return !Strong() || (CallKeepsAYaku(used, 2, Kind(tile), true) && CallAdvances(used, 2, Kind(tile), true));
}

bool CPU_MASTAR::DecideMinkan(int tile) {
    if (!ChooseMinkan(tile)) return false;
    const int32_t used[3] = {Kind(tile), Kind(tile), Kind(tile)};
    return !Strong() || (CallKeepsAYaku(used, 3, Kind(tile), true) && CallAdvances(used, 3, Kind(tile), true));
}

bool CPU_MASTAR::CallKeepsAYaku(const int32_t* used, int usedCount, int32_t called, bool triplet) const {
    if (seat < 0 || seat > 3) return true;
    const Tehai& hand = tehai[seat];
    int32_t h[44] = {};
    for (int i = 0; i < hand.count && i < 15; ++i) ++h[hand.tile[i] & 63];
    for (int i = 0; i < usedCount; ++i)
        if (used[i] > 0 && used[i] < 44 && h[used[i]] > 0) --h[used[i]];
    // The melds as kinds: those made, and this one.
    int32_t meldKinds[5][3];
    bool meldTriplet[5];
    int melds = 0;
    const int made = fuuroView[seat].meldCount < 0 ? 0 : fuuroView[seat].meldCount > 4 ? 4 : fuuroView[seat].meldCount;
    for (int m = 0; m < made; ++m, ++melds) {
        const Mentsu& me = mentsuList[seat][m];
        for (int j = 0; j < 3; ++j) meldKinds[melds][j] = Kind(me.tile[j]);
        meldTriplet[melds] = me.setKind != kSetRun;
    }
    meldKinds[melds][0] = called;
    meldKinds[melds][1] = usedCount > 0 ? used[0] : called;
    meldKinds[melds][2] = usedCount > 1 ? used[1] : called;
    meldTriplet[melds++] = triplet;

    // A value honour: melded, or a pair in hand to pon or to wait on.
    for (int m = 0; m < melds; ++m)
        if (meldTriplet[m] && meldKinds[m][0] > 30 && GetYakuhaiHan(seat, meldKinds[m][0]) > 0) return true;
    for (int k = 31; k < 44; k += 2)
        if (h[k] >= 2 && GetYakuhaiHan(seat, k) > 0) return true;
    // The ends of a hand a few discards can still clear.
    constexpr int kSlack = 2;
    int nonSimples = 0, pairs = 0;
    int outside[3] = {};  // suited tiles outside each suit
    for (int k = 1; k < 44; ++k) {
        if (h[k] == 0) continue;
        if (!IsChunchanPai(k)) nonSimples += h[k];
        if (h[k] >= 2) ++pairs;
        if (k < 30)
            for (int s = 0; s < 3; ++s)
                if (k / 10 != s) outside[s] += h[k];
    }
    bool simpleMelds = true, allTriplets = true;
    bool suitMelds[3] = {true, true, true};
    for (int m = 0; m < melds; ++m) {
        allTriplets = allTriplets && meldTriplet[m];
        for (int j = 0; j < 3; ++j) {
            const int32_t k = meldKinds[m][j];
            simpleMelds = simpleMelds && IsChunchanPai(k);
            for (int s = 0; s < 3; ++s)
                if (k < 30 && k / 10 != s) suitMelds[s] = false;
        }
    }
    if (optionRecord.Kuitan && simpleMelds && nonSimples <= kSlack) return true;
    for (int s = 0; s < 3; ++s)
        if (suitMelds[s] && outside[s] <= kSlack) return true;
    return allTriplets && pairs >= (melds >= 3 ? 1 : 3);
}

int CPU_MASTAR::MeldsOf(MeldShape* melds) const {
    const int made = fuuroView[seat].meldCount < 0 ? 0 : fuuroView[seat].meldCount > 4 ? 4 : fuuroView[seat].meldCount;
    for (int m = 0; m < made; ++m) {
        const Mentsu& me = mentsuList[seat][m];
        for (int j = 0; j < 3; ++j) melds[m].kind[j] = Kind(me.tile[j]);
        melds[m].triplet = me.setKind != kSetRun;
    }
    return made;
}

int32_t CPU_MASTAR::YakuDistance(const KindCounts counts, const MeldShape* melds, int meldCount,
                                 uint32_t paths) const {
    const int32_t sets = 4 - meldCount;
    bool valueMeld = false, simpleMelds = true, allTriplets = true;
    bool suitMelds[3] = {true, true, true};
    for (int m = 0; m < meldCount; ++m) {
        const MeldShape& me = melds[m];
        allTriplets = allTriplets && me.triplet;
        valueMeld = valueMeld || (me.triplet && me.kind[0] > 30 && GetYakuhaiHan(seat, me.kind[0]) > 0);
        for (int32_t k : me.kind) {
            simpleMelds = simpleMelds && IsChunchanPai(k);
            for (int s = 0; s < 3; ++s)
                if (k < 30 && k / 10 != s) suitMelds[s] = false;
        }
    }
    for (int32_t k = 31; k < 44; k += 2)
        valueMeld = valueMeld || (counts[k] >= 3 && GetYakuhaiHan(seat, k) > 0);
    if (valueMeld) return TilesFromWinWith(counts, sets);
    paths |= kPathValue;

    int32_t best = kNoYaku;
    KindCounts c;
    // A value pair that a third tile makes a yaku.
    for (int32_t k = 31; k < 44 && sets > 0; k += 2) {
        if (counts[k] != 2 || GetYakuhaiHan(seat, k) <= 0) continue;
        std::memcpy(c, counts, sizeof c);
        c[k] = 0;
        best = std::min(best, TilesFromWinWith(c, sets - 1) + 1);
    }
    if (optionRecord.Kuitan && simpleMelds && (paths & kPathSimples)) {
        for (int32_t k = 0; k < kKindSlots; ++k) c[k] = IsChunchanPai(k) ? counts[k] : 0;
        best = std::min(best, TilesFromWinWith(c, sets));
    }
    for (int s = 0; s < 3; ++s) {
        if (!suitMelds[s] || !(paths & FlushPath(s))) continue;
        for (int32_t k = 0; k < kKindSlots; ++k) c[k] = k > 30 || k / 10 == s ? counts[k] : 0;
        best = std::min(best, TilesFromWinWith(c, sets));
    }
    if (allTriplets && (paths & kPathTriplets)) best = std::min(best, TriplesFromWin(counts, sets));
    return best;
}

int32_t CPU_MASTAR::HandDistance(const KindCounts counts) const {
    if (!seatState[seat].hasCalled) return TilesFromWin(counts, fuuroView[seat].meldCount == 0);
    MeldShape melds[4];
    const int n = MeldsOf(melds);
    return YakuDistance(counts, melds, n);
}

namespace {

// A rough han count of a seat's hand: dora and red fives, value-honour pairs
// and triplets, and a riichi while closed.
int32_t RoughValue(int seat) {
    int32_t value = fuuroView[seat].meldCount == 0 ? 1 : 0;
    int32_t h[44] = {};
    const Tehai& hand = tehai[seat];
    for (int i = 0; i < hand.count && i < 15; ++i) {
        const int32_t t = hand.tile[i];
        value += GetDoraCount(t) + ((t & 0x40) ? 1 : 0);
        ++h[t & 63];
    }
    const FuuroView& f = fuuroView[seat];
    for (int i = 0; i < f.count && i < 64; ++i) {
        value += GetDoraCount(f.tile[i]) + ((f.tile[i] & 0x40) ? 1 : 0);
        ++h[f.tile[i] & 63];
    }
    for (int k = 31; k < 44; k += 2)
        if (h[k] >= 2) value += GetYakuhaiHan(seat, k);
    return value;
}

}  // namespace

bool CPU_MASTAR::CallAdvances(const int32_t* used, int usedCount, int32_t called, bool triplet) const {
    if (seat < 0 || seat > 3) return true;
    KindCounts counts = {};
    const Tehai& hand = tehai[seat];
    for (int i = 0; i < hand.count && i < 15; ++i) ++counts[hand.tile[i] & 63];
    MeldShape melds[5];
    int n = MeldsOf(melds);
    // A closed hand's seven pairs do not count against a pon: its pairs are
    // what the triplets grow from.
    const int32_t before = seatState[seat].hasCalled ? YakuDistance(counts, melds, n) : TilesFromWinWith(counts, 4 - n);
    if (n >= 4) return false;
    for (int i = 0; i < usedCount; ++i) {
        if (used[i] <= 0 || used[i] >= 44 || counts[used[i]] == 0) return false;
        --counts[used[i]];
    }
    MeldShape& meld = melds[n++];
    meld.kind[0] = called;
    meld.kind[1] = usedCount > 0 ? used[0] : called;
    meld.kind[2] = usedCount > 1 ? used[1] : called;
    meld.triplet = triplet;
    int32_t after = kNoYaku;
    const uint32_t paths = PlanPaths();
    if (usedCount == 3) {
        after = YakuDistance(counts, melds, n, paths);  // an open kan draws its replacement
    } else {
        for (int32_t k = 1; k < kKindSlots; ++k) {
            if (counts[k] == 0) continue;
            --counts[k];
            after = std::min(after, YakuDistance(counts, melds, n, paths));
            ++counts[k];
        }
    }
    if (after >= kNoYaku) return false;
    // Far from a win a call opens the hand for little; a value honour's
    // pon is worth its han whenever it comes.
    const bool valuePon = triplet && called > 30 && GetYakuhaiHan(seat, called) > 0;
    if (after > kFarCall && !valuePon) return false;
    // A fourth meld that leaves a lone tile off the yaku waits on a tile it
    // could never win with, and only a lucky draw can change that.
    if (n == 4 && after > 0) return false;
    // All simples alone is one han, too little to open a hand for: such a
    // call reaches tenpai, or the hand carries two han more (dora, red
    // fives, a value pair).
    if (paths == kPathSimples && after > 0 && !valuePon) {
        const int32_t extra = RoughValue(seat) - (fuuroView[seat].meldCount == 0 ? 1 : 0) + GetDoraCount(called);
        if (extra < 2) return false;
    }
    return usedCount == 3 ? after <= before && seatState[seat].hasCalled : after < before;
}

bool CPU_MASTAR::DecideKan(int* candidate) {
    *candidate = 0;
    return false;
}

// The tile just drawn: the last occupied slot.
int CPU_MASTAR::SelectSutehai() {
    if (seat < 0 || seat > 3) return 0;
    const Tehai& hand = tehai[seat];
    for (int slot = hand.count - 1; slot >= 0; --slot)
        if (slot < 15 && hand.tile[slot] != 0) return slot;
    return 0;
}

// The shared riichi choice: the discard that leaves the most live winning
// tiles, never one whose wait the seat has itself discarded (furiten).
// Ties keep the earlier candidate; no live tile at all means no riichi.
bool CPU_MASTAR::DecideReach(int* candidate) {
    *candidate = 0;
    quietKind = 0;
    if (seat < 0 || seat > 3) return false;
    int best = 0;
    CountVisiblePai();
    // The riichi list is the deal's; each candidate's waits are worked out
    // on a scratch context so the deal's analysis stays as it was.
    const RulesContext& deal = dealContext;
    const int32_t count = deal.ReachSutehaiCount < 0 ? 0 : deal.ReachSutehaiCount > 14 ? 14 : deal.ReachSutehaiCount;
    RulesContext look;
    SetTehaiCount(look, seat, 0);
    for (int i = 0; i < count; ++i) {
        uint8_t waits[44] = {};
        GetMachiPai(look, deal.ReachSutehaiList[i], waits);
        bool furiten = false;
        int live = 0;
        for (int k = 0; k < 44; ++k) {
            if (!waits[k]) continue;
            if (seatState[seat].discardedKinds[k]) furiten = true;
            live += 4 - VisibleCount[k];
        }
        if (furiten || live <= best) continue;
        best = live;
        *candidate = i;
    }
    if (best == 0 || !Strong()) return best > 0;
    // Playing strong, a hand that already wins with value on every wait of a
    // good shape stays quiet: the riichi would only warn the others.
    const int32_t tile = deal.ReachSutehaiList[*candidate];
    uint8_t waits[44] = {};
    GetMachiPai(look, tile, waits);
    int32_t leastHan = kNoYaku;
    for (int32_t k = 1; k < 44 && leastHan >= DamaHan(); ++k) {
        if (!waits[k]) continue;
        WinQuestion q = QuestionOfSeat(seat, k, WinKind::Ron);
        bool removed = false;
        for (int32_t i = 0, j = 0; i < q.handCount; ++i) {
            if (!removed && (q.hand[i] & 63) == (tile & 63)) {
                removed = true;
                continue;
            }
            q.hand[j++] = q.hand[i];
        }
        if (!removed) return true;
        q.hand[--q.handCount] = 0;
        q.riichi = false;
        SetWinQuestion(look, q);
        leastHan = JudgeWin(look) ? std::min(leastHan, look.YakuList.hanSum) : 0;
    }
    if (leastHan < DamaHan() || best < 4) return true;
    quietKind = tile & 63;
    return false;
}

namespace {

// What a person reads of a tile's danger against a threat, for the strong
// play, in tenths of a percent: about how often such a tile deals in to a
// riichi. A tile in the threat's river can never be its ron (furiten), and
// one the riichi seat let pass is as safe; suji and walls count with every
// such tile, whenever it was thrown. A suited tile's two-sided waits decide
// most of its danger, so a tile with both sides closed is far safer than one
// with a side open; ends join fewer waits than middles, and each copy seen
// is one shape fewer. An honour waits only as a pair or alone.
int32_t ReadDanger(int32_t target, int32_t k) {
    if (target < 0 || target > 3 || k <= 0 || k >= 44) return 0;
    const SeatState& t = seatState[target];
    auto safe = [&](int32_t j) {
        return j > 0 && j < 44 && (t.discardedKinds[j] != 0 || (t.isRiichi && t.passedAfterRiichi[j] != 0));
    };
    // No copy left to wait with: a run through j cannot be the wait.
    auto wall = [](int32_t j) { return j > 0 && j < 30 && j % 10 != 0 && VisibleCount[j] >= 4; };
    if (safe(k)) return 0;
    const int32_t seen = VisibleCount[k] < 0 ? 0 : VisibleCount[k] > 3 ? 3 : VisibleCount[k];
    if (k > 30) return seen == 3 ? 2 : seen == 2 ? 8 : seen == 1 ? 25 : 45;
    // A bare tile waiting alone: any tile is as likely.
    if (fuuroView[target].meldCount >= 4) return 50 - 10 * seen;
    const int32_t r = k % 10;
    // Each side of a two-sided wait onto k: below (k-2, k-1) needs k-3 live,
    // above (k+1, k+2) needs k+3 live.
    const bool lowOpen = r >= 4 && !safe(k - 3) && !wall(k - 1) && !wall(k - 2);
    const bool highOpen = r <= 6 && !safe(k + 3) && !wall(k + 1) && !wall(k + 2);
    const int32_t sides = (lowOpen ? 1 : 0) + (highOpen ? 1 : 0);
    int32_t d;
    if (r == 1 || r == 9) d = sides ? 55 : 18;
    else if (r == 2 || r == 8) d = sides ? 75 : 26;
    else if (r == 3 || r == 7) d = sides ? 86 : 50;
    else d = sides == 2 ? 115 : sides == 1 ? 70 : 25;
    return d - 3 * seen;
}

}  // namespace

bool CPU_MASTAR::DeadWaits(KindCounts counts, bool dead[44]) const {
    bool anyLive = false;
    MeldShape melds[4];
    const int n = seatState[seat].hasCalled ? MeldsOf(melds) : 0;
    for (int32_t k = 1; k < 44; ++k) {
        if (counts[k] == 0) continue;
        dead[k] = false;
        if (n > 0) {
            --counts[k];
            const uint64_t waits = WaitMask(counts, false);
            for (int32_t w = 1; w < 44 && !dead[k]; ++w) {
                if (!(waits >> w & 1)) continue;
                ++counts[w];
                dead[k] = YakuDistance(counts, melds, n) >= 0;
                --counts[w];
            }
            ++counts[k];
        }
        anyLive = anyLive || !dead[k];
    }
    return anyLive;
}

int CPU_MASTAR::KeepShape(int slot) {
    if (seat < 0 || seat > 3) return slot;
    const Tehai& hand = tehai[seat];
    if (slot < 0 || slot >= hand.count || hand.count > 14) return slot;
    const int32_t quiet = quietKind;
    quietKind = 0;
    KindCounts counts = {};
    for (int i = 0; i < hand.count; ++i) ++counts[hand.tile[i] & 63];
    const bool closed = fuuroView[seat].meldCount == 0;
    const int32_t chosenKind = hand.tile[slot] & 63;
    int32_t after[44] = {};  // the distance once kind k is thrown
    // An open hand counts its way to a win through a yaku; with none left
    // in reach it counts the bare shape.
    const bool open = seatState[seat].hasCalled != 0;
    bool yakuInReach = false;
    if (open) {
        MeldShape melds[4];
        const int n = MeldsOf(melds);
        for (int32_t k = 1; k < 44; ++k) {
            if (counts[k] == 0) continue;
            --counts[k];
            after[k] = YakuDistance(counts, melds, n);
            ++counts[k];
            yakuInReach = yakuInReach || after[k] < kNoYaku;
        }
    }
    if (!yakuInReach) TilesFromWinEach(counts, closed, after);
    // An open hand's wait that completes the shape but not its yaku is a
    // winning tile it would have to throw: such a tenpai is never left while
    // another discard avoids one.
    bool deadWait[44] = {};
    const bool anyLive = DeadWaits(counts, deadWait);
    auto barred = [&](int32_t k) { return deadWait[k] && anyLive; };
    // The quiet tenpai's discard, chosen with the riichi passed, while it
    // still keeps the tenpai.
    if (quiet > 0 && quiet < 44 && counts[quiet] > 0 && after[quiet] == 0)
        for (int i = hand.count - 1; i >= 0; --i)
            if ((hand.tile[i] & 63) == quiet) return i;
    const int32_t chosen = after[chosenKind];
    int32_t nearest = kNoYaku + 1;
    for (int32_t k = 1; k < 44; ++k)
        if (counts[k] > 0 && !barred(k)) nearest = std::min(nearest, after[k]);
    const bool keeps = chosen <= nearest && !barred(chosenKind);
    // The plan's larger hand is worth its shape, and a step back, never out
    // of tenpai (an open hand's count already follows its yaku).
    if (!yakuInReach && PlannedDiscard(chosenKind) && !barred(chosenKind) && (keeps || nearest > 0)) return slot;
    if (keeps && yakuInReach) return slot;

    CountVisiblePai();
    int threats[3];
    int threatCount = 0;
    for (int d = 1; d <= 3; ++d) {
        const int s = (seat + d) % 4;
        if (seatState[s].isRiichi || fuuroView[s].meldCount >= 4) threats[threatCount++] = s;
    }
    auto danger = [&](int32_t kind) {
        int32_t sum = 0;
        for (int i = 0; i < threatCount; ++i) sum += ReadDanger(threats[i], kind);
        return sum;
    };
    // How loose a tile is: the fewer others it joins, the less it does.
    auto joined = [&](int32_t k) {
        if (k > 30) return counts[k] - 1;
        int32_t n = -1;
        for (int32_t j = k - 2; j <= k + 2; ++j)
            if (j >= 1 && j < 30 && j / 10 == k / 10) n += counts[j];
        return n;
    };
    // How good the shape a discard leaves: through a yaku, the looser the
    // tile the better; by the bare shape, the unseen tiles that would
    // improve it, counted for the few loosest tiles only (each count asks
    // for a distance per kind that could be drawn).
    KindCounts seen;
    for (int32_t k = 0; k < kKindSlots; ++k) seen[k] = VisibleCount[k] + counts[k];
    constexpr int kCounted = 4;
    int32_t loosest[kCounted] = {};
    if (!yakuInReach)
        for (int32_t k = 1; k < 44; ++k) {
            if (counts[k] == 0 || after[k] != nearest || k == chosenKind || barred(k)) continue;
            int32_t j = k;
            for (int i = 0; i < kCounted && j != 0; ++i)
                if (loosest[i] == 0 || joined(j) < joined(loosest[i])) std::swap(j, loosest[i]);
        }
    auto shape = [&](int32_t k) {
        if (yakuInReach) return -joined(k);
        if (k != chosenKind && std::find(loosest, loosest + kCounted, k) == loosest + kCounted) return -1;
        --counts[k];
        const int32_t n = Improvers(counts, seen, after[k], closed);
        ++counts[k];
        return n;
    };
    const int32_t drawnKind = hand.tile[hand.count - 1] & 63;
    int32_t best = 0, bestShape = 0, bestDanger = 0;
    for (int32_t k = 1; k < 44; ++k) {
        if (counts[k] == 0 || after[k] != nearest || barred(k)) continue;
        const int32_t n = shape(k);
        const int32_t d = danger(k);
        const bool better = best == 0 || n > bestShape ||
                            (n == bestShape && (d < bestDanger || (d == bestDanger && k == drawnKind)));
        if (better) {
            best = k;
            bestShape = n;
            bestDanger = d;
        }
    }
    // The character's own choice among the nearest stands unless another
    // leaves more tiles to improve on.
    if (keeps && bestShape <= shape(chosenKind)) return slot;
    // Against a threat the character's safer tile stands.
    if (threatCount > 0 && !barred(chosenKind) && danger(chosenKind) < bestDanger) return slot;
    if (best == drawnKind) return hand.count - 1;
    for (int i = 0; i < hand.count; ++i)
        if ((hand.tile[i] & 63) == best) return i;
    return slot;
}

int CPU_MASTAR::PushOrFold(int slot) {
    if (seat < 0 || seat > 3) return slot;
    const Tehai& hand = tehai[seat];
    if (slot < 0 || slot >= hand.count || hand.count > 14) return slot;
    int threats[3];
    int threatCount = 0;
    for (int d = 1; d <= 3; ++d) {
        const int s = (seat + d) % 4;
        if (seatState[s].isRiichi || fuuroView[s].meldCount >= 4) threats[threatCount++] = s;
    }
    if (threatCount == 0) return slot;
    KindCounts counts = {};
    for (int i = 0; i < hand.count; ++i) ++counts[hand.tile[i] & 63];
    auto distanceWithout = [&](int32_t kind) {
        --counts[kind];
        const int32_t d = HandDistance(counts);
        ++counts[kind];
        return d;
    };
    const int32_t chosenKind = hand.tile[slot] & 63;
    const int32_t chosenDistance = distanceWithout(chosenKind);
    bool deadWait[44] = {};
    const bool anyLive = DeadWaits(counts, deadWait);
    auto barred = [&](int32_t k) { return deadWait[k] && anyLive; };
    CountVisiblePai();
    auto dangerOf = [&](int32_t k) {
        int32_t danger = 0;
        for (int i = 0; i < threatCount; ++i) danger += ReadDanger(threats[i], k);
        return danger;
    };
    if (Pushes(chosenDistance, RoughValue(seat), GetYamaRestCount()) && !barred(chosenKind)) {
        // Pushing, a clearly safer tile that keeps the hand as near goes first.
        int32_t safer = chosenKind, saferDanger = dangerOf(chosenKind) - kClearlySafer * threatCount;
        for (int32_t k = 1; k < 44; ++k) {
            if (counts[k] == 0 || k == chosenKind || barred(k)) continue;
            const int32_t danger = dangerOf(k);
            if (danger < saferDanger && distanceWithout(k) == chosenDistance) {
                safer = k;
                saferDanger = danger;
            }
        }
        if (safer == chosenKind) return slot;
        for (int i = hand.count - 1; i >= 0; --i)
            if ((hand.tile[i] & 63) == safer) return i;
        return slot;
    }
    int32_t best = 0, bestDanger = 0, bestDistance = 0;
    for (int32_t k = 1; k < 44; ++k) {
        if (counts[k] == 0 || barred(k)) continue;
        int32_t danger = 0;
        for (int i = 0; i < threatCount; ++i) danger += ReadDanger(threats[i], k);
        const int32_t d = distanceWithout(k);
        if (best == 0 || danger < bestDanger || (danger == bestDanger && d < bestDistance)) {
            best = k;
            bestDanger = danger;
            bestDistance = d;
        }
    }
    if ((hand.tile[slot] & 63) == best) return slot;
    for (int i = hand.count - 1; i >= 0; --i)
        if ((hand.tile[i] & 63) == best) return i;
    return slot;
}

// Early in a deal a hand one step from a win still has most of its draws to
// come: those who push on then are steady enough to.
bool CPU_MASTAR::Early(int32_t wallLeft) { return wallLeft >= kEarlyWall; }

// 岡部 is steady: a tenpai always goes on, one step away early or with value.
bool CPU_OKABE::Pushes(int32_t distance, int32_t value, int32_t wallLeft) const {
    return distance == 0 || (distance == 1 && (value >= 3 || Early(wallLeft)));
}
// 柏木 is reckless: a tenpai goes on, and one step away early or with any value.
bool CPU_KASHI_SAYA::Pushes(int32_t distance, int32_t value, int32_t wallLeft) const {
    return distance == 0 || (distance == 1 && (value >= 2 || Early(wallLeft)));
}
// 谷口 is stubborn once he has called: near a win his pons go on.
bool CPU_TOITOI_KUN::Pushes(int32_t distance, int32_t value, int32_t wallLeft) const {
    return distance == 0 || (distance == 1 && (fuuroView[seat].meldCount > 0 || value >= 3 || Early(wallLeft)));
}
// 森下 is careful: only a tenpai goes on, however early, and an open one only
// with value.
bool CPU_MORI_MISA::Pushes(int32_t distance, int32_t value, int32_t) const {
    return distance == 0 && (value >= 2 || !seatState[seat].hasCalled);
}

// The plans' ways to a yaku. A hand holding a value triplet (mode 5) may take
// any; the seven pairs never call, so theirs do not matter.
uint32_t CPU_OKABE::PlanPaths() const { return mode == 5 ? kAllPaths : kPathValue; }
uint32_t CPU_KASHI_SAYA::PlanPaths() const {
    switch (plan) {
    case 1:
    case 2: return kPathSimples;
    case 4:
    case 5:
    case 6: return FlushPath(plan - 4);
    case 7: return kPathTriplets;
    case 8: return kPathValue;
    default: return kAllPaths;
    }
}
namespace {
uint32_t PairsPlanPaths(int mode) {
    switch (mode) {
    case 0: return CPU_MASTAR::kPathValue;
    case 2: return CPU_MASTAR::kPathTriplets;
    case 3:
    case 4: return CPU_MASTAR::kPathSimples;
    default: return CPU_MASTAR::kAllPaths;
    }
}
}  // namespace
uint32_t CPU_TOITOI_KUN::PlanPaths() const { return PairsPlanPaths(mode); }
uint32_t CPU_MORI_MISA::PlanPaths() const { return PairsPlanPaths(mode); }
