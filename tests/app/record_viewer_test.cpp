// The record viewer through the frame loop: a simulated game's record opened
// as --view-record opens it, stepped with the keys and the on-screen
// buttons. A step back then forward draws the same frame; the hands open on
// H; a damaged record shows its reason instead of a table; and after the
// record is loaded no frame allocates. ここから打つ plays a recorded deal on
// from the player's turn: the same wall, the same regulars, and back to the
// same picture at the deal's end.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/confirm.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/record_view.h"
#include "app/record_viewer.h"
#include "app/scene.h"
#include "harness.h"
#include "probes.h"
#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "scripted_players.h"
#include "sim.h"
#include "table/deal_events.h"
#include "table/game_log.h"
#include "table/record_library.h"
#include "table/record_replay.h"
#include "rules/tiles.h"
#include "table/table_ops.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int KEY_ESCAPE_CODE = 1, KEY_RIGHT = 205, KEY_LEFT = 203, KEY_H = 35, KEY_P = 25, KEY_PAGE_DOWN = 209;

// A finished simulated game's record at path.
void WriteRecord(const std::string& dir) {
    SimOptions o;
    o.seed = 5;
    o.players[0] = o.players[2] = PlayerKind::Random;
    o.logDir = dir;
    o.rules.push_back({"LastRound", 0});
    for (const char* rule : {"NotenDealerLoses[0]", "NotenDealerLoses[1]"}) o.rules.push_back({rule, 1});
    const GameResult r = RunGame(o, 0);
    ASSERT_TRUE(r.finished);
}

class RecordViewerTest : public ::testing::Test {
protected:
    void Open(const std::string& path) {
        std::snprintf(recordViewRequest.path, sizeof recordViewRequest.path, "%s", path.c_str());
        recordViewRequest.deal = 0;
        recordViewAtStart = true;
        ASSERT_EQ(h.Start(), 0);
        recordViewAtStart = false;
        h.Step(2);
    }
    AppHarness h;
};

TEST_F(RecordViewerTest, StepsBothWaysOverTheSamePictures) {
    WriteRecord(h.dir());
    Open(h.dir() + "/0.json");
    h.ScreenshotNextFrame("record_viewer_start");
    h.Step();
    ASSERT_EQ(sceneNumber, SCENE_RECORD_VIEW);
    ASSERT_TRUE(displayLayers.layerTiles);
    // Fourteen steps in: the dealer has drawn and thrown several times.
    for (int i = 0; i < 14; ++i) h.TapKey(KEY_RIGHT);
    h.Step();
    const std::vector<uint32_t> there = h.Screen();
    int discards = 0;
    for (const Kawa& k : kawa) discards += k.count;
    EXPECT_GE(discards, 5);
    h.TapKey(KEY_LEFT);
    h.Step();
    EXPECT_NE(h.Screen(), there) << "a step back shows the table before the action";
    h.TapKey(KEY_RIGHT);
    h.Step();
    EXPECT_EQ(h.Screen(), there) << "back then forward lands on the same frame";

    // All hands open: the opposite seat's hand shows faces, the caption says so.
    h.ScreenshotNextFrame("record_viewer_closed");
    h.Step();
    const std::vector<uint32_t> closed = h.Screen();
    h.TapKey(KEY_H);
    h.ScreenshotNextFrame("record_viewer_open");
    h.Step();
    EXPECT_TRUE(tehai[2].faceUp[0] && tehai[1].faceUp[0] && tehai[3].faceUp[0]);
    int changed = 0;
    const std::vector<uint32_t> open = h.Screen();  // read once: each read copies the whole screen
    for (int y = 20; y < 80; ++y)
        for (int x = 200; x < 600; ++x) changed += closed[static_cast<size_t>(y * 800 + x)] != open[static_cast<size_t>(y * 800 + x)];
    EXPECT_GT(changed, 500) << "the opposite hand's faces are drawn";
    // The on-screen "▶" button steps like the key.
    const int32_t before = tableState.wallLeft;
    const ViewButtonBox next = RecordViewButtonBox(kViewNext);
    for (int i = 0; i < 4; ++i) h.Click(next.x + 5, next.y + 5);
    EXPECT_LT(tableState.wallLeft, before);

    // After loading nothing a frame does allocates, stepping or jumping deals.
    allocations = 0;
    counting = true;
    for (int i = 0; i < 40; ++i) h.TapKey(KEY_RIGHT);
    h.TapKey(KEY_PAGE_DOWN);
    for (int i = 0; i < 10; ++i) h.TapKey(KEY_LEFT);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

TEST_F(RecordViewerTest, ADamagedRecordShowsItsReason) {
    const std::string path = h.dir() + "/bad.json";
    std::ofstream(path) << "{\"name\":[\"a\",\"b\",\"c\",\"d\"],\"log\":[[[0,0,0]]]}";
    Open(path);
    EXPECT_EQ(sceneNumber, SCENE_RECORD_VIEW);
    EXPECT_FALSE(displayLayers.layerTiles);
    h.ScreenshotNextFrame("record_viewer_damaged");
    h.Step();
    // The message box's black over the felt.
    EXPECT_TRUE(probes::Close(h.Pixel(45, 265), 0, 8));
    h.TapKey(1);  // Esc leaves for the list of records
    h.Step(300);
    EXPECT_EQ(sceneNumber, SCENE_RECORD_LIST);
}

// Files no record could be are refused at once with the list's reason:
// nothing waits on a pipe or reads without end.
TEST_F(RecordViewerTest, AFileThatCannotBeARecordIsRefusedAtOnce) {
    const std::string pipe = h.dir() + "/pipe.json", huge = h.dir() + "/huge.json";
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0644));
    {
        const int fd = open(huge.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(0, ftruncate(fd, static_cast<off_t>(kRecordFileMax) + 1));
        close(fd);
    }
    Open(h.dir() + "/missing.json");
    const struct {
        std::string path;
        RecordDamage why;
    } cases[] = {
        {pipe, RecordDamage::kUnreadable},
        {"/dev/zero", RecordDamage::kUnreadable},
        {h.dir(), RecordDamage::kUnreadable},
        {huge, RecordDamage::kTooLarge},
        {h.dir() + "/missing.json", RecordDamage::kUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::snprintf(recordViewRequest.path, sizeof recordViewRequest.path, "%s", c.path.c_str());
        RecordViewEntry();
        h.Step();
        EXPECT_FALSE(displayLayers.layerTiles);
        EXPECT_NE(std::strstr(RecordViewCaption(), RecordDamageText(c.why)), nullptr) << RecordViewCaption();
    }
}

// A game longer than its record: the viewer shows the deals kept and says,
// on the last, that the game went on.
TEST_F(RecordViewerTest, ACutRecordSaysWhereItEnds) {
    GameLogLimitDeals(2);
    WriteRecord(h.dir());
    GameLogLimitDeals(0);
    Open(h.dir() + "/0.json");
    h.Step();
    ASSERT_TRUE(displayLayers.layerTiles) << RecordViewCaption();
    EXPECT_EQ(std::strstr(RecordViewCaption(), "記録はここまで"), nullptr) << RecordViewCaption();
    h.TapKey(KEY_PAGE_DOWN);
    h.Step();
    EXPECT_NE(std::strstr(RecordViewCaption(), "局2/2"), nullptr) << RecordViewCaption();
    EXPECT_NE(std::strstr(RecordViewCaption(), "記録はここまで(全4局)"), nullptr) << RecordViewCaption();
}

// --- ここから打つ ---------------------------------------------------------

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A simulated game of a plain seat against three regulars, written as the
// app writes a game: the plain seat under the player's name, the regulars
// under their own.
std::string WriteRegularsRecord(const std::string& dir, uint64_t seed) {
    SimOptions o;
    o.seed = seed;
    o.players[1] = PlayerKind::Okabe;
    o.players[2] = PlayerKind::Kashiwagi;
    o.players[3] = PlayerKind::Taniguchi;
    o.logDir = dir;
    o.rules.push_back({"LastRound", 0});
    const GameResult r = RunGame(o, 0);
    EXPECT_TRUE(r.finished);
    std::string text = ReadText(dir + "/0.json");
    Replace(text, "\"base\"", std::string("\"") + kRecordPlayerName + "\"");
    Replace(text, "\"岡部\"", "\"岡部　剛\"");
    Replace(text, "\"柏木\"", "\"柏木　沙耶\"");
    Replace(text, "\"谷口\"", "\"谷口　健太\"");
    const std::string path = dir + "/regulars.json";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// 局一覧 names how each deal ended as viewers do: the winner, ロン and
// the payer (or ツモ), the points paid (the payer's loss less the repeat
// counter's part), and every seat's change under its name.
TEST_F(RecordViewerTest, TheDealListNamesEachResultAndEverySeatsChange) {
    const std::string path = WriteRegularsRecord(h.dir(), 7);
    Open(path);
    h.Step(40);  // the fade-in
    h.TapKey(32);  // D
    h.ScreenshotNextFrame("record_viewer_deal_list");
    h.Step();
    const std::vector<uint32_t> frame = h.Screen();
    ReplayGame g;
    std::string why;
    ASSERT_TRUE(LoadReplayGame(ReadText(path), g, &why)) << why;
    // The family names alone, as the list has room for them.
    auto cut = [](const std::string& name) { return name.substr(0, name.find("　")); };
    int rons = 0;
    for (size_t i = 0; i < g.deals.size() && i < 12; ++i) {
        SCOPED_TRACE("deal " + std::to_string(i + 1));
        const ReplayDeal& d = g.deals[i];
        const int y = 112 + 32 + 24 * static_cast<int>(i);
        const uint32_t ink = i == 0 ? 0xffff00u : 0xffffffu;
        for (int s = 0; s < 4; ++s) {
            char change[16];
            std::snprintf(change, sizeof change, d.deltas[s] > 0 ? "+%d" : "%d", d.deltas[s]);
            const int x = 470 + 72 * s + 72 - 8 - plat::GetTextWidth(change);
            EXPECT_GT(probes::TextMatch(frame, x, y, change, ink), 0.9) << "seat " << s;
        }
        if (d.wins.size() != 1 || d.wins[0].kind != WinKind::Ron || d.wins[0].responsible != d.wins[0].winner) continue;
        const ReplayWin& w = d.wins[0];
        char text[96];
        std::snprintf(text, sizeof text, "%s ロン←%s %d", cut(g.names[w.winner]).c_str(), cut(g.names[w.payer]).c_str(),
                      -d.deltas[w.payer] - 300 * d.record.honba);
        EXPECT_GT(probes::TextMatch(frame, 150, y, text, ink), 0.9) << text;
        ++rons;
    }
    EXPECT_GT(rons, 0);

    // The first deal's win window shows the points the record paid, never 0.
    h.TapKey(KEY_ESCAPE_CODE);  // the list closed
    for (int i = 0; i < 400 && !displayLayers.layerWinDisplay; ++i) h.TapKey(KEY_RIGHT);
    ASSERT_TRUE(displayLayers.layerWinDisplay);
    h.ScreenshotNextFrame("record_viewer_win");
    h.Step();
    const ReplayWin& w = g.deals[0].wins.at(0);
    ASSERT_GT(w.points, 0);
    char points[32];
    std::snprintf(points, sizeof points, "%6d点", w.points);
    EXPECT_GT(probes::TextMatch(h.Screen(), 600, 520, points, 0xb0d4ff, assets.font24, 0, 0), 0.8) << points;
}

// A deal the player deals and plays without a call, kan, riichi or win of
// its own: its discards alone replay it.
int PlainDealerDeal(const ReplayGame& g) {
    for (size_t d = 0; d < g.deals.size(); ++d) {
        const ReplayDeal& deal = g.deals[d];
        bool plain = deal.dealer == 0;
        for (const ReplayAction& a : deal.actions)
            plain = plain && !(a.seat == 0 && (a.kind == ReplayAction::kCall || a.kind == ReplayAction::kConcealedKan ||
                                               a.kind == ReplayAction::kAddedKan || a.riichi));
        for (const ReplayWin& w : deal.wins) plain = plain && w.winner != 0;
        if (plain) return static_cast<int>(d);
    }
    return -1;
}

struct Drawn {
    int seat, tile;
    bool replacement;
    bool operator==(const Drawn&) const = default;
};
std::vector<Drawn> heard;
std::vector<int32_t> ownThrown;  // the player's discards
size_t ownDiscards = 0, unmarked = 0;  // events of the continued deal not marked as such
void Hear(const DealEvent& e, void*) {
    unmarked += !e.continued;
    if (e.kind == DealEventKind::Draw) heard.push_back({e.seat, e.tile, e.replacement});
    if (e.kind == DealEventKind::Discard && e.seat == 0) ownThrown.push_back(e.tile), ++ownDiscards;
}

// The player of the continued deal: the given discards in turn (then the
// drawn tile), a pass on every offer, Z through the deal's end.
class Continuer : Alternating {
public:
    std::vector<ReplayAction> discards;
    bool sawEnd = false;

    void Act(plat::RawInput& in) {
        if (!Ready(in)) return;
        const uint32_t scene = sceneNumber;
        sawEnd = sawEnd || scene == SCENE_WIN || scene == SCENE_DRAWN_DEAL;
        if (scene == SCENE_PROMPT) in.keys[KEY_ESCAPE] = 1;
        else if (scene == SCENE_DISCARD && tableState.turnSeat == 0) Discard(in);
        else if (scene == SCENE_WIN || scene == SCENE_PAYMENT || scene == SCENE_DRAWN_DEAL) in.padBits = PAD_Z;
        else Skip();
    }

private:
    void Discard(plat::RawInput& in) {
        const int32_t last = LastTileSlot(0);
        int32_t slot = last;
        if (ownDiscards < discards.size() && !discards[ownDiscards].tsumogiri)
            for (int32_t i = 0; i < last; ++i)
                if (tehai[0].tile[i] == discards[ownDiscards].tile) {
                    slot = i;
                    break;
                }
        static const int kSlotKeys[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 144, 125};
        in.keys[slot == last || slot > 12 ? KEY_BACK : kSlotKeys[slot]] = 1;
    }
};

class ContinueDealTest : public RecordViewerTest {
protected:
    void SetUp() override {
        path_ = WriteRegularsRecord(h.dir(), 11);
        std::string why;
        ASSERT_TRUE(LoadReplayGame(ReadText(path_), game_, &why)) << why;
        deal_ = PlainDealerDeal(game_);
        ASSERT_GE(deal_, 0) << "the game has a deal the player deals and plays plainly";
        std::snprintf(recordViewRequest.path, sizeof recordViewRequest.path, "%s", path_.c_str());
        recordViewRequest.deal = deal_;
        recordViewAtStart = true;
        ASSERT_EQ(h.Start(), 0);
        recordViewAtStart = false;
        h.Step(2);
        ASSERT_EQ(sceneNumber, SCENE_RECORD_VIEW);
        // The regulars' play depends on the game's length, as the record's was.
        optionRecord.LastRound = 0;
        // The simulated game is still this process's game record, and the
        // app an earlier test started in this process heard it end.
        GameLogClear();
        std::filesystem::remove_all(h.dir() + "/logs");
        AddDealListener(Hear);
    }
    void TearDown() override { RemoveDealListener(Hear); }

    const std::vector<ReplayAction>& Actions() const { return game_.deals[static_cast<size_t>(deal_)].actions; }

    // Plays the deal on from the picture on show with the player's discards
    // given; true once back in the viewer with its fade ended.
    bool PlayOn(std::vector<ReplayAction> discards, Continuer& player) {
        heard.clear();
        ownThrown.clear();
        unmarked = 0;
        ownDiscards = 0;
        player.discards = std::move(discards);
        h.TapKey(KEY_P);
        bool left = false, shot = false;
        for (int frame = 0; frame < 20000; ++frame) {
            player.Act(h.input());
            if (!shot && sceneNumber == SCENE_DISCARD && appState.fadeInCounter <= 0) {
                shot = true;
                h.ScreenshotNextFrame("record_viewer_playing");
            }
            h.Step();
            left = left || sceneNumber != SCENE_RECORD_VIEW;
            if (left && sceneNumber == SCENE_RECORD_VIEW && appState.fadeInCounter <= 0) return true;
        }
        return false;
    }

    std::string path_;
    ReplayGame game_;
    int deal_ = -1;
};

TEST_F(ContinueDealTest, TheRecordsDiscardsReplayItsDrawsAndADifferentOneStaysLegal) {
    ASSERT_TRUE(RecordViewCanPlay()) << "the dealt hands are the dealer's turn";
    h.ScreenshotNextFrame("record_viewer_play_enabled");
    h.Step();
    Tehai hands[4];
    Kawa rivers[4];
    std::memcpy(hands, tehai, sizeof hands);
    std::memcpy(rivers, kawa, sizeof rivers);

    std::vector<ReplayAction> own;
    std::vector<Drawn> recorded;
    for (size_t i = 1; i < Actions().size(); ++i) {
        const ReplayAction& a = Actions()[i];
        if (a.kind == ReplayAction::kDiscard && a.seat == 0) own.push_back(a);
        if (a.kind == ReplayAction::kDraw) recorded.push_back({a.seat, a.tile, a.replacement != 0});
    }
    Continuer same;
    ASSERT_TRUE(PlayOn(own, same));
    EXPECT_TRUE(same.sawEnd);
    ASSERT_FALSE(ownThrown.empty());
    EXPECT_EQ(ownThrown[0], own[0].tile);
    EXPECT_EQ(heard, recorded) << "the same discards draw every tile the record drew, seat by seat";
    EXPECT_EQ(0u, unmarked) << "every event of a deal played on says so";
    h.ScreenshotNextFrame("record_viewer_back");
    h.Step();
    EXPECT_EQ(std::memcmp(hands, tehai, sizeof hands), 0) << "back at the same picture";
    EXPECT_EQ(std::memcmp(rivers, kawa, sizeof rivers), 0);
    EXPECT_FALSE(flowState.continuedDeal);

    // A different first discard: another river, another deal, still legal
    // (the harness checks the table after every frame) and ended normally.
    std::vector<ReplayAction> other = own;
    other.resize(1);
    for (int32_t i = 0; i < 14; ++i)
        if (Kind(tehai[0].tile[i]) != Kind(own[0].tile)) {
            other[0].tile = tehai[0].tile[i];
            other[0].tsumogiri = 0;
            break;
        }
    Continuer differs;
    ASSERT_TRUE(PlayOn(other, differs));
    EXPECT_TRUE(differs.sawEnd);
    ASSERT_FALSE(ownThrown.empty());
    EXPECT_EQ(ownThrown[0], other[0].tile) << "another river";
    // Whoever draws, the wall gives its tiles in the record's order (until
    // a kan, which may take a different tile off its end).
    size_t compared = 0;
    for (size_t i = 0; i < heard.size() && i < recorded.size(); ++i, ++compared) {
        if (heard[i].replacement || recorded[i].replacement) break;
        EXPECT_EQ(heard[i].tile, recorded[i].tile) << "draw " << i;
    }
    EXPECT_GT(compared, 8u);

    // Neither deal is a game of the record's: nothing was written.
    EXPECT_EQ(GameLogDealCount(), 0);
    h.CloseWindow();
    h.Step();
    EXPECT_FALSE(std::filesystem::exists(h.dir() + "/logs")) << "a continued deal leaves no record";
}

TEST_F(ContinueDealTest, OnlyThePlayersTurnCanBePlayedOn) {
    // Through the deal's pictures: offered exactly where the player holds a
    // tile to discard (the deal has no win of the player's); greyed, P does nothing.
    int enabled = 0, greyed = 0;
    size_t pictures = 0;
    for (const ReplayAction& a : Actions()) pictures += !(a.kind == ReplayAction::kDraw && a.replacement);
    for (size_t i = 0; i < pictures; ++i) {
        int held = 0;
        for (int32_t t : tehai[0].tile) held += t != 0;
        EXPECT_EQ(RecordViewCanPlay(), held % 3 == 2) << "picture " << i;
        (RecordViewCanPlay() ? enabled : greyed) += 1;
        if (!RecordViewCanPlay() && greyed == 1) {
            h.ScreenshotNextFrame("record_viewer_play_greyed");
            h.TapKey(KEY_P);
            h.Step(40);
            EXPECT_EQ(sceneNumber, SCENE_RECORD_VIEW) << "greyed, it does nothing";
            EXPECT_FALSE(flowState.continuedDeal);
        }
        h.TapKey(KEY_RIGHT);
    }
    EXPECT_GT(enabled, 3);
    EXPECT_GT(greyed, enabled);
}

// End on the bar leaves the continued deal for the title like any game; the
// next record opened from the list is that record, not the one played on.
TEST_F(ContinueDealTest, LeftByEndTheNextRecordOpensAfresh) {
    h.TapKey(KEY_P);
    for (int i = 0; i < 400 && !(sceneNumber == SCENE_DISCARD && tableState.turnSeat == 0 && appState.fadeInCounter <= 0); ++i)
        h.Step();
    ASSERT_EQ(sceneNumber, SCENE_DISCARD);
    h.TapKey(KEY_ESCAPE);  // the bar opens
    h.Click(actionBar.x[kButtonEnd] + 4, actionBar.y + 4);
    ASSERT_TRUE(confirmBox.open);
    h.Click(kConfirmYesX + 4, kConfirmButtonY + 4);
    for (int i = 0; i < 200 && sceneNumber != SCENE_TITLE; ++i) h.Step();
    ASSERT_EQ(sceneNumber, SCENE_TITLE);
    EXPECT_FALSE(flowState.continuedDeal);
    EXPECT_FALSE(std::filesystem::exists(h.dir() + "/logs"));

    WriteRecord(h.dir());
    std::snprintf(recordViewRequest.path, sizeof recordViewRequest.path, "%s", (h.dir() + "/0.json").c_str());
    recordViewRequest.deal = 0;
    appState.nextSceneNumber = SCENE_RECORD_VIEW;
    ChangeScene();
    h.Step(2);
    ASSERT_EQ(sceneNumber, SCENE_RECORD_VIEW);
    EXPECT_FALSE(RecordViewCanPlay()) << "the simulated game without the player is on show";
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(seatState[seat].score, 25000) << "its first deal, not the deal played on";
}

TEST_F(RecordViewerTest, AGameWithoutThePlayerOrRegularsCannotBePlayedOn) {
    WriteRecord(h.dir());
    Open(h.dir() + "/0.json");
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(RecordViewCanPlay());
        h.TapKey(KEY_RIGHT);
    }
}

}  // namespace
