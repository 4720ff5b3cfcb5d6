// Test fixture for the rules engine: a clean table, default options, and
// hands written in mpsz notation put into seat 0. It links the rules alone:
// melds are written into the records as the deal lays them, and a score is
// read from the engine's settlement, never applied to a table.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/error_text.h"
#include "rules/mpsz.h"
#include "rules/score.h"
#include "rules/seat_question.h"

inline std::vector<int32_t> Tiles(const std::string& mpsz) {
    std::vector<int32_t> out;
    std::string error;
    if (!ParseMpsz(mpsz, out, error)) ADD_FAILURE() << error;
    return out;
}

// Kind counts (0-43) of a hand, red fives counted by kind.
inline std::array<int32_t, 44> KindCounts(const std::string& mpsz) {
    std::array<int32_t, 44> c{};
    for (int32_t t : Tiles(mpsz)) ++c[Kind(t)];
    return c;
}

inline std::string Kinds(const uint8_t flags[44]) {
    std::vector<int32_t> kinds;
    for (int k = 0; k < 44; ++k)
        if (flags[k]) kinds.push_back(k);
    return MpszTiles(kinds);
}

// The melds a test writes; an added kan is recorded as an open kan, as the
// scorer does.
enum TestMeld { kChi, kPon, kMinkan, kAnkan, kKakan };

// A meld of `seat` in the records as the deal lays one: its three lowest
// tiles, open but for a concealed kan, the seat marked as having called.
inline void AddMeld(TestMeld type, const std::string& mpsz, int seat = 0) {
    std::vector<int32_t> t = Tiles(mpsz);
    FuuroView& view = fuuroView[seat];
    if (t.size() < 3 || view.meldCount >= 4) {
        ADD_FAILURE() << "meld not recorded: " << mpsz;
        return;
    }
    std::sort(t.begin(), t.end(), [](int32_t a, int32_t b) { return Kind(a) < Kind(b); });
    Mentsu& m = mentsuList[seat][view.meldCount++];
    m.openState = type == kAnkan ? kConcealed : kOpen;
    m.setKind = type == kChi ? kSetRun : type == kPon ? kSetTriplet : kSetKan;
    for (int i = 0; i < 3; ++i) m.tile[i] = t[static_cast<size_t>(i)];
    if (type != kAnkan) seatState[seat].hasCalled = 1;
    if (m.setKind == kSetKan) ++kanCount[seat];
}

class RulesTest : public ::testing::Test {
protected:
    RulesContext cx{};  // the analysis under test

    void SetUp() override {
        ResetTableState();
        SetDefaultOptions(optionRecord);
        InitYakuTable(optionRecord);
        ResetRulesContext(cx);
        errorText[0] = '\0';
        Wanpai[4].tile = 35;  // dora indicator West: North is dora
        Wanpai[5].tile = 35;
        for (int s = 0; s < 4; ++s) {
            seatState[s].score = 25000;
            seatState[s].seatWind = s;
            seatState[s].hasDiscarded = 1;
        }
    }

    // Seat's concealed tiles in the order written.
    void Hand(const std::string& mpsz, int seat = 0) {
        Tehai& h = tehai[seat];
        std::memset(h.tile, 0, sizeof h.tile);
        h.count = 0;
        for (int32_t t : Tiles(mpsz)) h.tile[h.count++] = t;
    }

    void Meld(TestMeld type, const std::string& mpsz, int seat = 0) { AddMeld(type, mpsz, seat); }

    // The deal flow's sequence for a win of seat 0: the hand's last tile is
    // the winning tile. Returns the judge's answer (false also when the
    // shape test does not find the hand complete).
    bool Judge(const std::string& mpsz, WinKind winType) {
        std::vector<int32_t> t = Tiles(mpsz);
        bool ron = winType == WinKind::Ron || winType == WinKind::Chankan;
        int32_t winTile = t.back();
        if (ron) t.pop_back();
        Tehai& h = tehai[0];
        std::memset(h.tile, 0, sizeof h.tile);
        h.count = 0;
        for (int32_t c : t) h.tile[h.count++] = c;
        return JudgeWin(cx, 0, ron ? winTile : 0, winType);
    }

    // Judge, then score as the deal does: winner seat 0, the discarder of a
    // ron seat 3. The points and payments are the engine's, cx.Settlement.
    bool Score(const std::string& mpsz, WinKind winType) {
        const bool ron = winType == WinKind::Ron || winType == WinKind::Chankan;
        if (!Judge(mpsz, winType)) return false;
        SetScoringOfTable(cx.Question, 0, ron ? 3 : 0, !ron);
        CalcAgariScore(cx);
        return true;
    }

    // "name han" entries of a yaku list merged by id, in id order.
    static std::string Merged(const YakuListRecord& list) {
        YakuListRecord l = list;
        std::string out;
        for (int id = 0; id < 50; ++id) {
            int han = 0;
            bool any = false;
            for (int i = 0; i < l.count; ++i)
                if (l.id[i] == id) { han += l.han[i]; any = true; }
            if (!any) continue;
            if (!out.empty()) out += ' ';
            out += YakuTable[id].name + std::to_string(han);
        }
        return out;
    }
    std::string Ordinary() const { return Merged(cx.YakuList); }
    std::string Yakuman() const { return Merged(cx.YakumanList); }

    std::string Sets() const {
        std::string out;
        for (const Mentsu& m : cx.AgariMentsu) {
            out += MpszTiles({m.tile[0], m.tile[1], m.tile[2]});
            out += m.openState == 2 ? "+ " : " ";
        }
        return out + MpszTiles({cx.AgariJanto[0], cx.AgariJanto[1]});
    }
};
