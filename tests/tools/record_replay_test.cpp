// Recorded games played back on the table: simulated games of every kind
// of ending are written, read back and laid on the table action by action.
// Each deal's pictures must start from the record's dealt hands, carry out
// every recorded action with the table's own operations, and end on the
// scores the next deal starts from; damaged records are refused, never
// played.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "records/flow_state.h"
#include "records/table_state.h"
#include "rules/tiles.h"
#include "sim.h"
#include "table/game_log.h"
#include "table/invariants.h"
#include "table/players.h"
#include "table/record_replay.h"
#include "table/table_ops.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<int32_t> Sorted(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<int32_t> HandOf(const TableSnapshot& s, int seat) {
    std::vector<int32_t> v;
    for (int32_t t : s.tehai[seat].tile)
        if (t) v.push_back(t);
    return Sorted(v);
}

class RecordReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("record_replay_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string PlayGame(SimOptions o, int game) {
        o.logDir = dir.string();
        const GameResult r = RunGame(o, game);
        EXPECT_TRUE(r.finished) << (r.failure ? r.failure : "");
        return ReadFile(dir / (std::to_string(game) + ".json"));
    }

    std::filesystem::path dir;
};

SimOptions Options(PlayerKind a, PlayerKind b, uint64_t seed) {
    SimOptions o;
    o.seed = seed;
    o.players[0] = o.players[2] = a;
    o.players[1] = o.players[3] = b;
    for (const char* rule : {"NotenDealerLoses[0]", "NotenDealerLoses[1]"}) o.rules.push_back({rule, 1});
    o.rules.push_back({"RedManCount", 1});
    o.rules.push_back({"RedPinCount", 2});
    o.rules.push_back({"RedSouCount", 1});
    return o;
}

struct Seen {
    std::map<std::string, int> endings;
    int calls = 0, kans = 0, riichis = 0, deals = 0, tsumos = 0;
};

// Every deal of the game laid on the table and checked against its record.
void CheckGame(const ReplayGame& g, Seen& seen) {
    std::vector<TableSnapshot> pictures;
    pictures.reserve(g.mostSteps);
    const size_t capacity = pictures.capacity();
    for (size_t i = 0; i < g.deals.size(); ++i) {
        SCOPED_TRACE("deal " + std::to_string(i + 1));
        const ReplayDeal& d = g.deals[i];
        ASSERT_TRUE(BuildDealSnapshots(g, i, pictures));
        ASSERT_EQ(pictures.capacity(), capacity) << "a deal's pictures fit the room made at load";
        ++seen.deals;
        ++seen.endings[d.resultName];
        // The dealt hands are the record's; the dealer holds its first draw too.
        for (int seat = 0; seat < 4; ++seat) {
            std::vector<int32_t> dealt = d.record.haipai[g.playerOf[seat]];
            if (seat == d.dealer) dealt.push_back(d.actions.at(0).tile);
            EXPECT_EQ(HandOf(pictures[0], seat), Sorted(dealt)) << "seat " << seat;
        }
        // Each picture follows one action: a draw puts the recorded tile in
        // the hand, a discard puts it in the river.
        for (size_t k = 1; k < pictures.size(); ++k) {
            const TableSnapshot& before = pictures[k - 1];
            const TableSnapshot& after = pictures[k];
            if (after.action == before.action) continue;  // the end's windows
            const ReplayAction& a = d.actions.at(static_cast<size_t>(after.action));
            const int s = a.seat;
            switch (a.kind) {
            case ReplayAction::kDraw: {
                std::vector<int32_t> hand = HandOf(before, s);
                hand.push_back(a.tile);
                EXPECT_EQ(HandOf(after, s), Sorted(hand)) << "draw " << after.action;
                break;
            }
            case ReplayAction::kDiscard: {
                // A called tile leaves a gap the next discard fills: count copies.
                auto copies = [&](const TableSnapshot& p) { return std::count(p.kawa[s].tile, p.kawa[s].tile + 48, a.tile); };
                EXPECT_EQ(copies(after), copies(before) + 1) << "discard " << after.action;
                EXPECT_EQ(after.tableState.lastDiscard, a.tile);
                EXPECT_EQ(after.seatState[s].isRiichi, before.seatState[s].isRiichi || a.riichi);
                seen.riichis += a.riichi;
                break;
            }
            case ReplayAction::kCall:
                EXPECT_EQ(after.fuuroView[s].meldCount, before.fuuroView[s].meldCount + 1);
                ++seen.calls;
                seen.kans += a.claim == Claim::OpenKan;
                break;
            default:
                EXPECT_EQ(after.kanCount[s], before.kanCount[s] + 1);
                ++seen.kans;
                break;
            }
        }
        // The last picture holds the deal's scores: the next deal starts from them.
        const TableSnapshot& end = pictures.back();
        EXPECT_TRUE(end.paymentsShown);
        int32_t total = end.tableState.riichiSticks * 1000;
        for (int seat = 0; seat < 4; ++seat) total += end.seatState[seat].score;
        EXPECT_EQ(total, 100000);
        if (i + 1 < g.deals.size()) {
            const ReplayDeal& next = g.deals[i + 1];
            for (int seat = 0; seat < 4; ++seat)
                EXPECT_EQ(end.seatState[seat].score, next.startScores[seat]) << "seat " << seat;
            EXPECT_EQ(end.tableState.riichiSticks, next.record.sticks);
        }
        // A win's window shows the points the record paid: the payers'
        // losses less the repeat counter's part.
        for (const TableSnapshot& p : pictures) {
            if (p.winShown < 0) continue;
            RestoreSnapshot(g, i, p, false);
            const ReplayWin& w = d.wins.at(static_cast<size_t>(p.winShown));
            EXPECT_GT(winResult.points, 0);
            if (d.wins.size() != 1 || w.responsible != w.winner) continue;
            const int32_t honba = d.record.honba;
            if (!winResult.isTsumo) {
                EXPECT_EQ(d.deltas[w.payer], -(winResult.points + 300 * honba));
                continue;
            }
            ++seen.tsumos;
            for (int seat = 0; seat < 4; ++seat) {
                if (seat == w.winner) continue;
                const int32_t share = seat == d.dealer ? winResult.shareFromDealer : winResult.shareFromChild;
                EXPECT_EQ(d.deltas[seat], -(share + 100 * honba)) << "seat " << seat;
            }
        }
        // A picture put back is the picture built.
        const size_t mid = pictures.size() / 2;
        RestoreSnapshot(g, i, pictures[mid], false);
        EXPECT_EQ(0, std::memcmp(table_records::tehai, pictures[mid].tehai, sizeof pictures[mid].tehai));
        EXPECT_EQ(0, std::memcmp(table_records::kawa, pictures[mid].kawa, sizeof pictures[mid].kawa));
        EXPECT_EQ(0, std::memcmp(table_records::fuuroView, pictures[mid].fuuroView, sizeof pictures[mid].fuuroView));
        if (::testing::Test::HasFailure()) return;
    }
}

TEST_F(RecordReplayTest, TwoHundredSimulatedGamesPlayBackToTheirScores) {
    Seen seen;
    struct Batch {
        PlayerKind a, b;
        uint64_t seed;
        int games;
    };
    for (const Batch& b : {Batch{PlayerKind::Random, PlayerKind::Random, 101, 120}, Batch{PlayerKind::Base, PlayerKind::Random, 102, 40},
                           Batch{PlayerKind::Okabe, PlayerKind::Kashiwagi, 103, 40}}) {
        const SimOptions o = Options(b.a, b.b, b.seed);
        for (int game = 0; game < b.games; ++game) {
            SCOPED_TRACE("seed " + std::to_string(b.seed) + " game " + std::to_string(game));
            ReplayGame g;
            std::string why;
            ASSERT_TRUE(LoadReplayGame(PlayGame(o, game), g, &why)) << why;
            CheckGame(g, seen);
            if (HasFailure()) return;
        }
    }
    // The games reached every kind of play the viewer must show.
    EXPECT_GT(seen.calls, 100);
    EXPECT_GT(seen.kans, 10);
    EXPECT_GT(seen.riichis, 50);
    EXPECT_GT(seen.tsumos, 10);
    for (const char* ending : {"和了", "流局"}) EXPECT_GT(seen.endings[ending], 10) << ending;
}

// ここから打つ at every turn of the player's in games with calls, kans and
// riichi: the table put for play holds together, shows the picture with the
// others' hands closed, resumes at the scene the turn needs, and its wall
// gives every later draw, kan replacement and skipped tile in the record's order.
TEST_F(RecordReplayTest, EveryTurnOfThePlayersContinuesOnTheRecordedWall) {
    SimOptions o = Options(PlayerKind::Random, PlayerKind::Okabe, 104);  // the player calls and kans at random
    o.players[2] = PlayerKind::Kashiwagi;
    o.players[3] = PlayerKind::Taniguchi;
    int turns = 0, afterCalls = 0, afterKans = 0;
    for (int game = 0; game < 6; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        std::string text = PlayGame(o, game);
        for (size_t at = text.find("\"random\""); at != std::string::npos; at = text.find("\"random\""))
            text.replace(at, 8, std::string("\"") + kRecordPlayerName + "\"");
        ReplayGame g;
        std::string why;
        ASSERT_TRUE(LoadReplayGame(text, g, &why)) << why;
        ASSERT_TRUE(g.hasHuman);
        for (DealPlayer*& p : dealPlayers) p = nullptr;  // the simulator's are gone
        const int32_t opponents[4] = {0, 1, 2, 3};
        std::vector<TableSnapshot> pictures;
        for (size_t i = 0; i < g.deals.size(); ++i) {
            ASSERT_TRUE(BuildDealSnapshots(g, i, pictures));
            const std::vector<ReplayAction>& acts = g.deals[i].actions;
            for (const TableSnapshot& p : pictures) {
                const uint32_t scene = ContinueScene(g, i, p);
                if (scene == 0) continue;
                SCOPED_TRACE("deal " + std::to_string(i + 1) + " action " + std::to_string(p.action));
                const ReplayAction& a = acts[static_cast<size_t>(std::max(p.action, 0))];
                const bool called = a.kind == ReplayAction::kCall && a.claim != Claim::OpenKan;
                EXPECT_EQ(scene, called ? SCENE_DISCARD : SCENE_AFTER_DRAW);
                ++turns;
                afterCalls += called;
                afterKans += a.kind == ReplayAction::kConcealedKan || a.kind == ReplayAction::kAddedKan ||
                             a.claim == Claim::OpenKan;
                ASSERT_TRUE(ContinueDeal(g, i, p, opponents));
                EXPECT_EQ(CheckTableInvariants(), nullptr);
                EXPECT_TRUE(flowState.continuedDeal);
                EXPECT_EQ(tableState.turnSeat, 0);
                EXPECT_EQ(0, std::memcmp(table_records::tehai[0].tile, p.tehai[0].tile, sizeof p.tehai[0].tile));
                EXPECT_EQ(0, std::memcmp(table_records::kawa, p.kawa, sizeof p.kawa));
                for (int seat = 1; seat < 4; ++seat) EXPECT_EQ(seatState[seat].opponentIndex, seat);
                // The rest of the record taken off the wall as the table takes
                // it (the picture of a kan holds its replacement already).
                bool replaced = !called && a.kind != ReplayAction::kDraw;
                for (size_t k = static_cast<size_t>(std::max(p.action, 0)) + 1; k < acts.size(); ++k) {
                    const ReplayAction& b = acts[k];
                    const bool kan = b.kind == ReplayAction::kConcealedKan || b.kind == ReplayAction::kAddedKan ||
                                     (b.kind == ReplayAction::kCall && b.claim == Claim::OpenKan);
                    if (b.kind == ReplayAction::kDraw && b.replacement && replaced) {
                        replaced = false;
                    } else if (b.kind == ReplayAction::kDraw && b.replacement) {
                        int32_t r = 0;
                        while (r < 4 && Wanpai[r].taken) ++r;
                        ASSERT_LT(r, 4);
                        EXPECT_EQ(Wanpai[r].tile, b.tile) << "replacement at " << k;
                        table_records::Wanpai[r].taken = 1;
                    } else if (b.kind == ReplayAction::kDraw || kan) {
                        const int32_t e = GetNextYamaPos();
                        ASSERT_NE(e, kNone) << "the wall ran out at " << k;
                        if (!kan) {
                            EXPECT_EQ(Yama[e].tile, b.tile) << "draw at " << k;
                        }
                        table_records::Yama[e].taken = 1;
                    }
                }
                EndContinuedDeal();
                EXPECT_FALSE(flowState.continuedDeal);
                if (HasFailure()) return;
            }
        }
    }
    EXPECT_GT(turns, 200);
    EXPECT_GT(afterCalls, 0);
    EXPECT_GT(afterKans, 0);
}

// A record cut, bent or made impossible is refused with its reason.
TEST(RecordPoints, TheRecordsPointsTextGivesTheValueAndATsumosShares) {
    const struct {
        const char* text;
        bool read;
        int32_t points, child, dealer;
    } cases[] = {
        {"30符2飜2900点", true, 2900, 0, 0},
        {"満貫8000点", true, 8000, 0, 0},
        {"30符1飜300-500点", true, 1100, 300, 500},
        {"満貫2000-4000点", true, 8000, 2000, 4000},
        {"30符1飜500点∀", true, 1500, 500, 500},
        {"役満16000点∀", true, 48000, 16000, 16000},
        {"", false, 0, 0, 0},
        {"点", false, 0, 0, 0},
        {"満貫", false, 0, 0, 0},
        {"-点", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ReplayWin w;
        EXPECT_EQ(c.read, ReadRecordPoints(c.text, w)) << c.text;
        EXPECT_EQ(c.points, w.points) << c.text;
        EXPECT_EQ(c.child, w.shareFromChild) << c.text;
        EXPECT_EQ(c.dealer, w.shareFromDealer) << c.text;
    }
}

TEST_F(RecordReplayTest, DamagedRecordsAreRefused) {
    const std::string good = PlayGame(Options(PlayerKind::Random, PlayerKind::Random, 7), 0);
    ReplayGame g;
    ASSERT_TRUE(LoadReplayGame(good, g));
    const size_t log = good.find("\"log\":[[");
    ASSERT_NE(log, std::string::npos);
    // The first deal's first dealt tile ([[kyoku,honba,sticks],[scores],[dora],[ura],[haipai]...).
    const size_t haipai = good.find("],[", good.find("],[", good.find("],[", log) + 1) + 1);
    struct Case {
        const char* name;
        std::string text;
    };
    std::string fifth = good;
    {
        // Five copies of the first tile dealt: every dealt tile of the
        // first hand made the same.
        const size_t open = good.find('[', haipai + 2);
        const size_t close = good.find(']', open);
        const std::string first = good.substr(open + 1, good.find(',', open) - open - 1);
        std::string hand = "[";
        for (int i = 0; i < 13; ++i) hand += (i ? "," : "") + first;
        fifth.replace(open, close - open + 1, hand + "]");
    }
    std::string noWin = good;
    noWin.replace(noWin.find("\"log\":"), 6, "\"lag\":");
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"not JSON", "hello"},
        {"no deals", noWin},
        {"a tile five times", fifth},
        {"an empty deal list", R"({"name":["a","b","c","d"],"log":[]})"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(LoadReplayGame(c.text, g, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

}  // namespace
