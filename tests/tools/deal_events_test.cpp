// The deal's event stream over whole simulated games: the records it
// writes are the records the game has always written for these seeds, the
// events alone rebuild a game's record, and a seat's view of them never
// shows a tile that seat may not see.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "records/table_state.h"
#include "rules/yaku.h"
#include "sim.h"
#include "table/deal_events.h"
#include "table/game_log.h"
#include "table/mjai.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

SimOptions Options(uint64_t seed, std::vector<PlayerKind> players, std::vector<std::pair<std::string, int32_t>> rules = {}) {
    SimOptions o;
    o.seed = seed;
    std::copy(players.begin(), players.end(), o.players);
    o.rules = std::move(rules);
    return o;
}

const PlayerKind kOkabe = PlayerKind::Okabe, kKashiwagi = PlayerKind::Kashiwagi, kTaniguchi = PlayerKind::Taniguchi,
                 kMorishita = PlayerKind::Morishita, kRandom = PlayerKind::Random, kBase = PlayerKind::Base;

// Every event of the games played while it is attached.
std::vector<DealEvent> heard;
void Hear(const DealEvent& e, void*) { heard.push_back(e); }

class DealEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ::testing::TempDir() + "deal_events_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string command = "mkdir -p '" + dir + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        heard.clear();
    }
    void TearDown() override {
        RemoveDealListener(Hear);
        std::string command = "rm -rf '" + dir + "'";
        std::system(command.c_str());
    }
    std::string Play(SimOptions o, int game) {
        o.logDir = dir;
        const GameResult r = RunGame(o, game);
        EXPECT_TRUE(r.finished) << (r.failure ? r.failure : "");
        return ReadFile(dir + "/" + std::to_string(game) + ".json");
    }
    std::string dir;
};

// Records kept from before the event stream: a change that alters play, or
// how a record is written, shows here first.
TEST_F(DealEventsTest, TheSameSeedsWriteTheRecordsTheyAlwaysWrote) {
    const struct {
        const char* golden;
        SimOptions options;
        int game;
    } cases[] = {
        {"chars-0", Options(101, {kOkabe, kKashiwagi, kTaniguchi, kMorishita}), 0},
        {"chars-1", Options(101, {kOkabe, kKashiwagi, kTaniguchi, kMorishita}), 1},
        {"chars-2", Options(101, {kOkabe, kKashiwagi, kTaniguchi, kMorishita}), 2},
        {"random-0", Options(202, {kRandom, kRandom, kRandom, kRandom}, {{"LastRound", 0}, {"NotenDealerLoses[0]", 1}}), 0},
        {"random-1", Options(202, {kRandom, kRandom, kRandom, kRandom}, {{"LastRound", 0}, {"NotenDealerLoses[0]", 1}}), 1},
        {"random-2", Options(202, {kRandom, kRandom, kRandom, kRandom}, {{"LastRound", 0}, {"NotenDealerLoses[0]", 1}}), 2},
        {"random-3", Options(202, {kRandom, kRandom, kRandom, kRandom}, {{"LastRound", 0}, {"NotenDealerLoses[0]", 1}}), 3},
        {"v1-0",
         Options(303, {kMorishita, kOkabe, kRandom, kTaniguchi},
             {{"LastRound", 3}, {"Kuitan", 0}, {"RedManCount", 0}, {"RedPinCount", 2}}),
         0},
        {"v2-0",
         Options(404, {kTaniguchi, kKashiwagi, kBase, kRandom},
             {{"KanDora", 0}, {"UraDora", 0}, {"Pao", 0}, {"NotenDealerLoses[1]", 1}}),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string expected = ReadFile(std::string(GOLDEN_DIR) + "/" + c.golden + ".json");
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Play(c.options, c.game), expected);
    }
}

// The record is written from the events alone: the same events, heard
// again by an empty record, write the same bytes.
TEST_F(DealEventsTest, TheEventsOfAWholeGameRebuildItsRecord) {
    for (int game = 0; game < 6; ++game) {
        SCOPED_TRACE(game);
        heard.clear();
        ASSERT_TRUE(AddDealListener(Hear));
        const SimOptions o = Options(7, {kOkabe, kRandom, kTaniguchi, kKashiwagi}, {{"RedManCount", 1}, {"RedSouCount", 2}});
        const std::string live = Play(o, game);
        RemoveDealListener(Hear);
        ASSERT_FALSE(heard.empty());
        ASSERT_EQ(heard.front().kind, DealEventKind::GameStart);
        GameLogClear();
        for (const DealEvent& e : heard) EmitDealEvent(e);
        const char* names[4] = {};
        // The live record named its players; compare the log itself.
        const std::string rebuilt = GameLogJson(names);
        const size_t a = live.find("\"log\":"), b = rebuilt.find("\"log\":");
        ASSERT_NE(a, std::string::npos);
        ASSERT_NE(b, std::string::npos);
        EXPECT_EQ(live.substr(a), rebuilt.substr(b));
    }
}

// A seat's view hides the other seats' dealt hands and draws and keeps the
// seat's own; everything else passes unchanged. Checked on every event of
// many games, for each seat.
TEST_F(DealEventsTest, ASeatsViewNeverShowsAHiddenTile) {
    ASSERT_TRUE(AddDealListener(Hear));
    int draws = 0, starts = 0;
    for (int game = 0; game < 12; ++game) {
        heard.clear();
        const SimOptions o = Options(31, {kRandom, kMorishita, kRandom, kOkabe}, {{"LastRound", 0}});
        Play(o, game);
        for (const DealEvent& e : heard)
            for (int seat = 0; seat < 4; ++seat) {
                const DealEvent v = SeatView(seat, e);
                ASSERT_EQ(v.kind, e.kind);
                if (e.kind == DealEventKind::Draw) {
                    ++draws;
                    ASSERT_NE(e.tile, 0);
                    EXPECT_EQ(v.tile, e.seat == seat ? e.tile : 0) << "seat " << seat << " sees seat " << int(e.seat) << "'s draw";
                } else if (e.kind == DealEventKind::DealStart) {
                    ++starts;
                    for (int s = 0; s < 4; ++s)
                        for (int i = 0; i < 13; ++i) {
                            ASSERT_NE(e.hands[s][i], 0);
                            EXPECT_EQ(v.hands[s][i], s == seat ? e.hands[s][i] : 0) << "seat " << seat << " sees seat " << s;
                        }
                } else {
                    EXPECT_EQ(v.tile, e.tile);
                    EXPECT_TRUE(std::equal(std::begin(v.meld), std::end(v.meld), std::begin(e.meld)));
                    // Only hands shown to everyone travel after the deal start.
                    for (int s = 0; s < 4; ++s) {
                        if (e.kind == DealEventKind::DealEnd && !e.tenpai[s]) {
                            EXPECT_EQ(e.hands[s][0], 0);
                        }
                    }
                }
                if (HasFailure()) return;
            }
    }
    EXPECT_GT(starts, 12);
    EXPECT_GT(draws, 500);
}

// A log tells a kan's new indicator before its replacement draw, as mjai
// tools read it, and tells no replacement draw for a kan robbed by a ron.
// The simulator's figures of style and sense, heard from the deal: the
// yardstick never calls, so it has no pons, chis or open tenpai without a
// yaku, and its closed hands always win by tsumo; the regulars at the
// standard strength (柏木 opens most deals) leave open hands waiting with
// no yaku and throw winning draws; the all-triplets and flush wins are
// those the yaku counts show.
// Every listener added hears every event, up to the table's room; past it
// one more is refused, never dropped silently.
TEST(DealListeners, EveryListenerWithRoomHearsAndOneTooManyIsRefused) {
    int heard[kMaxDealListeners + 1] = {};
    auto listener = [](const DealEvent&, void* context) { ++*static_cast<int*>(context); };
    for (int i = 0; i < kMaxDealListeners; ++i) EXPECT_TRUE(AddDealListener(listener, &heard[i])) << i;
    EXPECT_TRUE(AddDealListener(listener, &heard[0]));  // added already
    EXPECT_FALSE(AddDealListener(listener, &heard[kMaxDealListeners]));
    DealEvent e;
    e.kind = DealEventKind::Draw;
    EmitDealEvent(e);
    for (int i = 0; i < kMaxDealListeners; ++i) {
        EXPECT_EQ(1, heard[i]) << i;
        RemoveDealListener(listener, &heard[i]);
    }
    EXPECT_EQ(0, heard[kMaxDealListeners]);
    EXPECT_GE(kMaxDealListeners, 4 + 3 + 3 + 3) << "four players, the record and the sim's two, the app's three";
}

TEST(SimFigures, StyleAndSenseFromTheDeal) {
    const struct {
        const char* name;
        std::vector<PlayerKind> players;
        int strength;
        bool calls, senseless;
    } cases[] = {
        {"yardstick", {PlayerKind::Efficient, PlayerKind::Efficient, PlayerKind::Efficient, PlayerKind::Efficient}, 0,
         false, false},
        {"regulars", {kKashiwagi, kTaniguchi, kKashiwagi, kTaniguchi}, 0, true, true},
    };
    for (const auto& c : cases) {
        SimOptions o = Options(31, c.players);
        o.cpuStrength = c.strength;
        long pons = 0, chis = 0, yakuless = 0, thrown = 0, faced = 0, toitoi = 0, flush = 0, yaku[50] = {};
        for (int game = 0; game < 6; ++game) {
            const GameResult r = RunGame(o, game);
            ASSERT_TRUE(r.finished) << c.name << (r.failure ? r.failure : "");
            for (int p = 0; p < 4; ++p) {
                EXPECT_LE(r.dealInsToRiichi[p], r.dealIns[p]) << c.name;
                EXPECT_LE(r.riichiFaced[p], r.deals) << c.name;
                pons += r.pons[p], chis += r.chis[p], yakuless += r.yakulessTenpai[p], thrown += r.thrownWins[p];
                faced += r.riichiFaced[p], toitoi += r.toitoiWins[p], flush += r.flushWins[p];
            }
            for (int y = 0; y < 50; ++y) yaku[y] += r.yaku[y];
        }
        EXPECT_EQ(c.calls, pons + chis > 0) << c.name;
        EXPECT_EQ(c.senseless, yakuless > 0) << c.name;
        EXPECT_EQ(c.senseless, thrown > 0) << c.name;
        EXPECT_GT(faced, 0) << c.name;
        EXPECT_EQ(toitoi, yaku[kYakuToitoi]) << c.name;
        EXPECT_EQ(flush, yaku[kYakuHonitsu] + yaku[kYakuChinitsu]) << c.name;
    }
}

// A kan's indicator is turned at once: a robbed added kan keeps it (before
// the win) and loses only its replacement draw.
TEST(MjaiLogTest, AKansIndicatorComesBeforeItsReplacementDrawAndARobbedKanKeepsItButNoDraw) {
    auto types = [](const std::vector<DealEvent>& events) {
        MjaiWriter w;
        std::string out;
        for (const DealEvent& e : events) w.Write(e, out);
        std::vector<std::string> t;
        for (size_t at = out.find("\"type\":\""); at != std::string::npos; at = out.find("\"type\":\"", at + 1)) {
            const size_t from = at + 8;
            t.push_back(out.substr(from, out.find('"', from) - from));
        }
        return t;
    };
    auto event = [](DealEventKind kind, int seat, int32_t tile = 0) {
        DealEvent e;
        e.kind = kind;
        e.seat = static_cast<int8_t>(seat);
        e.tile = tile;
        return e;
    };
    DealEvent start = event(DealEventKind::DealStart, 0);
    for (auto& hand : start.hands)
        for (int i = 0; i < 13; ++i) hand[i] = 1 + i % 9;
    DealEvent kan = event(DealEventKind::ConcealedKan, 0, 5);
    for (int32_t& t : kan.meld) t = 5;
    DealEvent replacement = event(DealEventKind::Draw, 0, 9);
    replacement.replacement = true;
    const DealEvent dora = event(DealEventKind::NewDora, -1, 20);
    const DealEvent discard = event(DealEventKind::Discard, 0, 9);
    EXPECT_EQ(types({start, kan, replacement, dora, discard}),
              (std::vector<std::string>{"start_game", "start_kyoku", "ankan", "dora", "tsumo", "dahai"}));
    DealEvent added = event(DealEventKind::AddedKan, 0, 5);
    DealEvent robbed = event(DealEventKind::Win, 1, 5);
    robbed.from = 0;
    robbed.robbedKan = true;
    const std::vector<std::string> t = types({start, added, replacement, dora, robbed});
    EXPECT_EQ(t, (std::vector<std::string>{"start_game", "start_kyoku", "kakan", "dora", "hora"}));
}

}  // namespace
