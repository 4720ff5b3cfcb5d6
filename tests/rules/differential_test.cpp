// Completeness, waits, riichi discards and the winning split compared
// with a small brute-force reference over many seeded random hands.
#include <random>

#include "rules/hand.h"
#include "rules/yaku.h"
#include "rules_fixture.h"
#include "rules/seat_question.h"

namespace {

using Counts = std::array<int32_t, 44>;

bool RefSets(Counts& c) {
    int k = 1;
    while (k <= 43 && c[k] == 0) ++k;
    if (k > 43) return true;
    if (c[k] >= 3) {
        c[k] -= 3;
        bool ok = RefSets(c);
        c[k] += 3;
        if (ok) return true;
    }
    if (k < 30 && k % 10 <= 7 && c[k + 1] && c[k + 2]) {
        --c[k]; --c[k + 1]; --c[k + 2];
        bool ok = RefSets(c);
        ++c[k]; ++c[k + 1]; ++c[k + 2];
        if (ok) return true;
    }
    return false;
}

bool RefStandard(Counts c) {
    int total = 0;
    for (int v : c) total += v;
    if (total % 3 != 2) return false;
    for (int p = 1; p <= 43; ++p) {
        if (c[p] < 2) continue;
        c[p] -= 2;
        bool ok = RefSets(c);
        c[p] += 2;
        if (ok) return true;
    }
    return false;
}

bool RefComplete(const Counts& c, bool closed) {
    if (RefStandard(c)) return true;
    if (!closed) return false;
    int total = 0, pairs = 0, orphans = 0;
    bool onlyOrphans = true;
    for (int k = 1; k <= 43; ++k) {
        total += c[k];
        pairs += c[k] == 2;
        if (c[k] && !IsOrphan(k)) onlyOrphans = false;
        if (c[k] && IsOrphan(k)) ++orphans;
    }
    if (total != 14) return false;
    if (pairs == 7) return true;
    return onlyOrphans && orphans == 13;
}

const std::vector<int32_t>& AllKinds() {
    static std::vector<int32_t> kinds = [] {
        std::vector<int32_t> v;
        for (int k = 1; k <= 43; ++k)
            if (IsPai(k)) v.push_back(k);
        return v;
    }();
    return kinds;
}

// Random hands of four kinds, so that complete and near-complete hands and
// one-suit tangles are common, not just scattered tiles.
class HandSource {
public:
    explicit HandSource(uint32_t seed) : rng_(seed) {}
    std::vector<int32_t> Next(int n) {
        switch (rng_() % 4) {
            case 0: return Draw(n, AllKinds());
            case 1: return Draw(n, Suit(1 + 10 * (rng_() % 3)));
            case 2: return Built(n, true);
            default: return Built(n, false);
        }
    }

private:
    std::vector<int32_t> Suit(int base) {
        std::vector<int32_t> v;
        for (int r = 0; r < 9; ++r) v.push_back(base + r);
        return v;
    }
    std::vector<int32_t> Draw(int n, const std::vector<int32_t>& kinds) {
        std::vector<int32_t> wall;
        for (int32_t k : kinds)
            for (int i = 0; i < 4; ++i) wall.push_back(k);
        std::shuffle(wall.begin(), wall.end(), rng_);
        wall.resize(n);
        return wall;
    }
    // Sets and a pair from at most two suits, then maybe one tile swapped.
    std::vector<int32_t> Built(int n, bool swap) {
        for (;;) {
            Counts c{};
            std::vector<int32_t> out;
            int base = 1 + 10 * (rng_() % 3);
            auto kind = [&] { return rng_() % 5 == 0 ? 31 + 2 * static_cast<int>(rng_() % 7) : base + static_cast<int>(rng_() % 9); };
            int32_t p = kind();
            out = {p, p};
            while (static_cast<int>(out.size()) + 3 <= 14) {
                int32_t k = kind();
                if (k < 30 && k % 10 <= 7 && rng_() % 2) out.insert(out.end(), {k, k + 1, k + 2});
                else out.insert(out.end(), {k, k, k});
            }
            if (swap) out[rng_() % out.size()] = AllKinds()[rng_() % AllKinds().size()];
            for (int32_t t : out) ++c[t];
            bool ok = true;
            for (int v : c) ok = ok && v <= 4;
            if (!ok) continue;
            std::shuffle(out.begin(), out.end(), rng_);
            out.resize(n);
            return out;
        }
    }
    std::mt19937 rng_;
};

Counts CountsOf(const std::vector<int32_t>& tiles) {
    Counts c{};
    for (int32_t t : tiles) ++c[Kind(t)];
    return c;
}

}  // namespace

using DifferentialTest = RulesTest;

TEST_F(DifferentialTest, CompletenessAndTheSplit) {
    HandSource source(20240601);
    int complete = 0;
    for (int n = 0; n < 6000; ++n) {
        std::vector<int32_t> tiles = source.Next(14);
        Hand(MpszTiles(tiles));
        Counts c = CountsOf(tiles);
        SetTehaiCount(cx, 0, 0, WinKind::Ron);
        bool expected = RefComplete(c, true);
        int32_t r = CheckAgari(cx);
        ASSERT_EQ(r == 2, expected) << MpszTiles(tiles);
        if (!expected) continue;
        ++complete;
        ASSERT_EQ(IsComplete(c.data(), true), true);
        ASSERT_TRUE(cx.AgariShape >= 1 && cx.AgariShape <= 4) << MpszTiles(tiles);
        if (cx.AgariShape == 1 || cx.AgariShape == 2) {
            // The sets and pair the judge scores hold exactly the hand's tiles.
            errorText[0] = '\0';
            CheckYaku(cx);
            Counts got{};
            got[Kind(cx.AgariJanto[0])] += 1;
            got[Kind(cx.AgariJanto[1])] += 1;
            for (const Mentsu& m : cx.AgariMentsu)
                for (int32_t t : m.tile) ++got[Kind(t)];
            ASSERT_EQ(got, c) << MpszTiles(tiles) << " split as " << Sets();
            ASSERT_STREQ(errorText, "");
        }
    }
    EXPECT_GT(complete, 1000);  // the source must actually exercise complete hands
}

TEST_F(DifferentialTest, GreedyShapeMatchesTheLiteralPairLoop) {
    HandSource source(7);
    for (int n = 0; n < 4000; ++n) {
        std::vector<int32_t> tiles = source.Next(14);
        Hand(MpszTiles(tiles));
        SetTehaiCount(cx, 0, 0, WinKind::Ron);
        int32_t literal = 0;
        for (int32_t start = 0, pair = 0;;) {
            CopyPaiCount(cx.WorkCount, cx.TehaiCount);
            cx.AgariShape = 0;
            if (CheckMentsu(cx, start, &pair) == 0) { literal = cx.AgariShape; break; }
            if (pair >= 44) break;
            start = pair + 1;
        }
        if (CheckAgari(cx) != 2 || cx.AgariShape == 3) continue;
        if (literal) {
            ASSERT_EQ(cx.AgariShape, literal) << MpszTiles(tiles);
        } else if (cx.AgariShape != 4) {
            ASSERT_EQ(cx.AgariShape, 1) << MpszTiles(tiles);
        }
    }
}

TEST_F(DifferentialTest, Waits) {
    HandSource source(99);
    uint8_t flags[44];
    for (int n = 0; n < 6000; ++n) {
        std::vector<int32_t> tiles = source.Next(13);
        Hand(MpszTiles(tiles));
        Counts c = CountsOf(tiles);
        SetTehaiCount(cx, 0, 63);
        GetMachiPai(cx, kNone, flags);
        for (int32_t j : AllKinds()) {
            Counts d = c;
            ++d[j];
            ASSERT_EQ(flags[j] == 1, RefComplete(d, true)) << MpszTiles(tiles) << " + " << MpszTile(j);
        }
    }
}

TEST_F(DifferentialTest, RiichiDiscards) {
    HandSource source(4242);
    for (int n = 0; n < 1500; ++n) {
        std::vector<int32_t> tiles = source.Next(14);
        Hand(MpszTiles(tiles));
        Counts c = CountsOf(tiles);
        SetTehaiCount(cx, 0, 0);
        MakeReachSutehai(cx);
        std::vector<int32_t> expected;
        for (int32_t i : AllKinds()) {
            if (!c[i]) continue;
            bool listed = false;
            for (int32_t j : AllKinds()) {
                if (j == i || c[j] > 3) continue;
                Counts d = c;
                --d[i];
                ++d[j];
                if (RefComplete(d, true)) { listed = true; break; }
            }
            if (listed) expected.push_back(i);
        }
        std::vector<int32_t> got;
        for (int i = 0; i < cx.ReachSutehaiCount; ++i) got.push_back(Kind(cx.ReachSutehaiList[i]));
        ASSERT_EQ(got, expected) << MpszTiles(tiles);
    }
}
