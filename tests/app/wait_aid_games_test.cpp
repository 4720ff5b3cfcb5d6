// The waits beside the hand over whole games played through the frame
// loop: at every frame where the player's hand waits, the aid shows what
// the rules engine, asked afresh, says of it (the waits, each one's unseen
// copies, フリテン and 役なし), whatever came before: calls, kans, riichi,
// passed rons, draws and new deals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/input.h"
#include "app/preferences.h"
#include "app/scene.h"
#include "app/table_aids.h"
#include "cpu/efficiency.h"
#include "harness.h"
#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/context.h"
#include "rules/hand.h"
#include "rules/mpsz.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "scripted_players.h"
#include "table/table_ops.h"

namespace {

// The player of these games: discards toward a win by the slot keys,
// and declares riichi or wins by ron only every other time it may, so that
// passed rons make it furiten and closed hands wait without a yaku.
class TenpaiSeeker : Alternating {
public:
    int passedRons = 0, riichis = 0;

    void Act(plat::RawInput& in) {
        const bool ownTurn = sceneNumber == SCENE_DISCARD && tableState.turnSeat == 0;
        if (sceneNumber != SCENE_PROMPT && !ownTurn) return keyboard_.Act(in);  // the title to the results
        if (!Ready(in)) return;
        const bool win = actionBar.enabled[kButtonWin] != 0;
        if (sceneNumber == SCENE_PROMPT) {
            const bool pass = win && ronOffers_++ % 2 == 0;
            passedRons += pass;
            in.keys[win && !pass ? KEY_F1 + kButtonWin : KEY_ESCAPE] = 1;
        } else if (win) {
            in.keys[KEY_F1 + kButtonWin] = 1;
        } else if (actionBar.enabled[kButtonRiichi] && riichiOffers_++ % 2 == 0) {
            ++riichis;
            in.keys[KEY_F1 + kButtonRiichi] = 1;
        } else {
            Discard(in);
        }
    }

private:
    KeyboardPlayer keyboard_;
    int ronOffers_ = 0, riichiOffers_ = 0;

    // The slot whose discard leaves the hand nearest a win; slot keys 1 … ¥
    // for the first 13, Backspace for the drawn tile.
    static void Discard(plat::RawInput& in) {
        const int32_t last = LastTileSlot(0);
        if (last == kNone || seatState[0].isRiichi) {
            in.keys[KEY_BACK] = 1;
            return;
        }
        KindCounts counts = {};
        for (int i = 0; i <= last; ++i)
            if (tehai[0].tile[i]) ++counts[Kind(tehai[0].tile[i])];
        int best = last, bestDistance = 99;
        for (int i = 0; i <= last; ++i) {
            if (!tehai[0].tile[i]) continue;
            --counts[Kind(tehai[0].tile[i])];
            const int d = TilesFromWin(counts, !seatState[0].hasCalled);
            ++counts[Kind(tehai[0].tile[i])];
            if (d < bestDistance) bestDistance = d, best = i;
        }
        static const int kSlotKeys[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 144, 125};
        if (best == last || best > 12) in.keys[KEY_BACK] = 1;
        else in.keys[kSlotKeys[best]] = 1;
    }
};

// Copies of a kind the player can see, counted from the records here.
int Visible(int32_t kind) {
    int n = 0;
    auto add = [&](int32_t t) { n += t != 0 && Kind(t) == kind; };
    for (int32_t t : tehai[0].tile) add(t);
    for (int s = 0; s < 4; ++s) {
        for (int32_t t : kawa[s].tile) add(t);
        for (int32_t t : fuuroView[s].tile) add(t);
    }
    for (const WanpaiEntry& w : Wanpai)
        if (w.shown && !w.taken) add(w.tile);
    return n;
}

// What the aid should show for the hand as it stands, from the engine.
std::string Expected() {
    static RulesContext cx;
    std::string out;
    bool furiten = seatState[0].passFuriten || seatState[0].riichiFuriten, yaku = false;
    for (int32_t k = 1; k < 44; ++k) {
        if (!IsPai(k)) continue;
        SetTehaiCount(cx, 0, k, WinKind::Ron);
        if (CheckAgari(cx) != kAgariComplete) continue;
        out += MpszTile(k) + "x" + std::to_string(std::max(0, 4 - Visible(k))) + " ";
        furiten = furiten || seatState[0].discardedKinds[k];
        yaku = yaku || JudgeWin(cx, 0, k, WinKind::Ron);
    }
    if (out.empty()) return out;
    return out + (furiten ? "フリテン" : "") + (yaku ? "" : "役なし");
}

std::string Shown() {
    const WaitAid& a = waitAid;
    std::string out;
    for (int i = 0; i < a.count; ++i) out += MpszTile(a.kinds[i]) + "x" + std::to_string(a.unseen[i]) + " ";
    if (out.empty()) return out;
    return out + (a.furiten ? "フリテン" : "") + (a.noYaku ? "役なし" : "");
}

int HandTiles() {
    int n = 0;
    for (int32_t t : tehai[0].tile) n += t != 0;
    return n;
}

TEST(WaitAidGamesTest, TheWaitsShownAreTheEnginesAtEveryFrameOfWholeGames) {
    int waitingFrames = 0, furitenFrames = 0, noYakuFrames = 0, passed = 0, riichis = 0;
    for (uint32_t seed : {20241214u, 7u, 99u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        AppHarness h;
        ASSERT_EQ(0, h.StartWithoutDrawing(seed));
        ShortGameRules();
        SetDefaultPreferences(preferencesRecord);
        TenpaiSeeker player;
        bool ranked = false;
        for (int frame = 0; h.running() && frame < 40000 && !(ranked && sceneNumber == SCENE_TITLE); ++frame) {
            player.Act(h.input());
            h.Step();
            ranked |= sceneNumber == SCENE_RANKING;
            const bool dealOn = sceneNumber >= SCENE_DRAW && sceneNumber <= SCENE_CHANKAN;
            // The frame after the player's own discard too, while the hand
            // still holds the gap its tile left.
            if (!dealOn || HandTiles() % 3 != 1 || waitAid.dirty) continue;
            const std::string expected = Expected();
            ASSERT_EQ(expected, Shown()) << "frame " << frame << ", scene " << sceneNumber << ", hand "
                                         << MpszTiles(std::vector<int32_t>(tehai[0].tile, tehai[0].tile + 14));
            waitingFrames += !expected.empty();
            furitenFrames += waitAid.furiten;
            noYakuFrames += waitAid.noYaku;
        }
        ASSERT_TRUE(ranked) << "the game did not end";
        passed += player.passedRons;
        riichis += player.riichis;
    }
    // The games met what the aid is for.
    EXPECT_GT(waitingFrames, 100);
    EXPECT_GT(furitenFrames, 0);
    EXPECT_GT(noYakuFrames, 0);
    EXPECT_GT(passed, 0);
    EXPECT_GT(riichis, 0);
}

}  // namespace
