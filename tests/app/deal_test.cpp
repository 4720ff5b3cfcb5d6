// Deals played through the real frame loop: a stacked wall, computer seats
// whose answers each test sets, and the player's keys, mouse and pad. One
// table of situations that cross the deal's scenes (rons, abortive draws,
// kans, furiten, the end of a deal and what it leaves for the next), the
// player's prompts input by input, and whole games from the title.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/deal_link.h"
#include "app/options.h"
#include "app/balloon.h"
#include "app/confirm.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/scene.h"
#include "app/selection.h"
#include "app/table_view.h"
#include "app/title.h"
#include "app/preferences.h"
#include "app/table_aids.h"
#include "app/toggles.h"
#include "app/windows.h"
#include "harness.h"
#include "probes.h"
#include "scripted_players.h"
#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/mpsz.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "scripted_players.h"
#include "table/announce.h"
#include "table/deal_context.h"
#include "table/game_log.h"
#include "table/invariants.h"
#include "table/mjai.h"
#include "cpu/mjai_seat.h"
#include "table/players.h"
#include "table/table_ops.h"
#include "table/wall.h"

namespace {

// --- Tiles -----------------------------------------------------------------

// mpsz with spaces allowed between groups.
std::vector<int32_t> Tiles(const std::string& text) {
    std::string packed;
    for (char c : text)
        if (c != ' ') packed += c;
    std::vector<int32_t> out;
    std::string error;
    if (!ParseMpsz(packed, out, error)) ADD_FAILURE() << error;
    return out;
}

int32_t TileOf(const std::string& mpsz) {
    const std::vector<int32_t> t = Tiles(mpsz);
    return t.size() == 1 ? t[0] : 0;
}

std::string HandOf(int seat) {
    const Tehai& h = tehai[seat];
    std::vector<int32_t> tiles;
    for (int32_t t : h.tile)
        if (t) tiles.push_back(t);
    return MpszTiles(tiles);
}

// The tiles of one deal, as a player would describe them: the starting
// hands, the wall in the order it is drawn, the dead wall. Whatever is not
// named comes from the rest of the set.
struct DealTiles {
    int dealer = 0;
    std::array<const char*, 4> hands{};  // by seat; the dealer's holds 14
    const char* live = "";   // the wall after dealing, first draw first (a kan skips one)
    const char* dead = "";   // dead-wall entries from 0: replacement tiles 0-3, dora indicator 4, ura 5 ...
};

// The 136 tiles in wall order: the dead wall takes entries 0-13, dealing
// gives 4 tiles to each seat from the dealer three times, then 2 to the
// dealer and 1 to each other seat, and the draws follow from entry 67.
std::array<int32_t, 136> BuildWall(const DealTiles& d) {
    int32_t left[44] = {};
    for (int32_t k = 1; k < 44; ++k) left[k] = IsPai(k) ? 4 : 0;
    std::array<int32_t, 136> wall{};
    auto take = [&](int32_t t) {
        if (--left[Kind(t)] < 0) ADD_FAILURE() << "a fifth " << MpszTile(t);
        return t;
    };
    const std::vector<int32_t> dead = Tiles(d.dead);
    EXPECT_LE(dead.size(), 14u);
    for (size_t i = 0; i < dead.size() && i < 14; ++i) wall[i] = take(dead[i]);
    std::vector<int32_t> hand[4];
    for (int s = 0; s < 4; ++s) {
        hand[s] = Tiles(d.hands[s] ? d.hands[s] : "");
        EXPECT_EQ(hand[s].size(), s == d.dealer ? 14u : 13u) << "hand of seat " << s;
        hand[s].resize(14, 0);
    }
    int idx = 14;
    size_t next[4] = {};
    auto deal = [&](int seat, int n) {
        for (int i = 0; i < n; ++i) {
            const int32_t t = hand[seat][next[seat]++];
            wall[idx++] = t ? take(t) : 0;
        }
    };
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < 4; ++i) deal((d.dealer + i) % 4, 4);
    deal(d.dealer, 2);
    for (int i = 1; i < 4; ++i) deal((d.dealer + i) % 4, 1);
    const std::vector<int32_t> live = Tiles(d.live);
    for (size_t i = 0; i < live.size() && idx < 136; ++i) wall[idx++] = take(live[i]);
    // The rest one of each kind in turn, so that no run of one kind follows.
    std::vector<int32_t> rest;
    for (bool any = true; any;) {
        any = false;
        for (int32_t k = 1; k < 44; ++k)
            if (left[k] > 0) {
                rest.push_back(k);
                --left[k];
                any = true;
            }
    }
    size_t r = 0;
    for (int32_t& t : wall)
        if (t == 0 && r < rest.size()) t = rest[r++];
    return wall;
}

// --- Computer seats ------------------------------------------------------

// A computer seat that answers as the test says.
class TestSeat : public DealPlayer {
public:
    int seat = 1;
    std::deque<int32_t> discards;  // kinds to discard in turn; 0 or a kind not held: the drawn tile
    bool chi = false, pon = false, minkan = false, kan = false;
    int32_t riichi = -1;           // the riichi discard's kind; -1 never declares
    int reachAsked = 0;

    void SetSeat(int s) override { seat = s; }
    void Speak(int, int, int, int, int) override {}
    void StartDeal() override {}
    int SelectSutehai() override {
        const Tehai& h = tehai[seat];
        if (!discards.empty()) {
            const int32_t k = discards.front();
            discards.pop_front();
            for (int i = 0; i < 15; ++i)
                if (k && h.tile[i] && Kind(h.tile[i]) == k) return i;
        }
        for (int i = 14; i >= 0; --i)
            if (h.tile[i]) return i;
        return 0;
    }
    bool DecideChi(int, int* option) override { return *option = 0, chi; }
    bool DecidePon(int) override { return pon; }
    bool DecideMinkan(int) override { return minkan; }
    bool DecideKan(int* candidate) override { return *candidate = 0, kan; }
    bool DecideReach(int* candidate) override {
        ++reachAsked;
        *candidate = 0;
        for (int i = 0; i < dealContext.ReachSutehaiCount; ++i)
            if (Kind(dealContext.ReachSutehaiList[i]) == riichi) *candidate = i;
        return riichi >= 0;
    }
};

// What a row tells a computer seat: discards as mpsz tiles ("-" the drawn
// tile) and the calls it makes.
struct SeatPlan {
    const char* discards = "";
    bool chi = false, pon = false, minkan = false, kan = false;
    const char* riichi = nullptr;  // the riichi discard
};

// --- The player's input --------------------------------------------------

struct Press {
    enum Kind { kNothing, kPad, kKey, kRightClick, kTile, kSlot, kButton } kind = kNothing;
    int code = 0;                // pad bit, key code, kSlot: the hand slot clicked, kButton: the bar's button
    const char* tile = nullptr;  // kTile: the hand tile clicked
};
Press Pad(uint32_t bit) { return {Press::kPad, static_cast<int>(bit), nullptr}; }
Press Key(int code) { return {Press::kKey, code, nullptr}; }
Press RightClick() { return {Press::kRightClick, 0, nullptr}; }
Press ClickTile(const char* tile) { return {Press::kTile, 0, tile}; }
Press ClickSlot(int slot) { return {Press::kSlot, slot, nullptr}; }
Press ClickButton(int button) { return {Press::kButton, button, nullptr}; }
const Press kZ = Pad(PAD_Z);
const Press kEsc = Key(KEY_ESCAPE);
Press F(int n) { return Key(KEY_F1 + n - 1); }

// Where the deal waits for the player.
enum Wait { kNoWait, kOwnTurn, kPrompt, kChoice, kResult };
// When a scripted press is used: at the next own turn, the next prompt, the
// next own turn or prompt that offers a win, the next choice list.
enum At { kAtOwnTurn, kAtPrompt, kAtWin, kAtChoice };
struct HumanStep {
    At at;
    Press press;
};

// The button bar as the seat draw lays it out at the start of a game (the
// whole game below checks that it does).
ActionBar BarLayout() {
    ActionBar bar{};
    const int32_t widths[kButtonCount] = {92, 92, 76, 76, 76, 60, 60, 60, 60};
    for (int32_t i = 0, x = 66; i < kButtonCount; x += widths[i] + 2, ++i) {
        bar.x[i] = x;
        bar.width[i] = widths[i];
    }
    bar.y = 570;
    bar.height = 24;
    bar.enabled[kButtonScore] = bar.enabled[kButtonOption] = bar.enabled[kButtonEnd] = 1;
    return bar;
}

void LayOutActionBar() {
    actionBar = BarLayout();
    for (ChoiceList* l : {&riichiChoices, &kanChoices, &chiChoices, &activeChoices}) {
        *l = ChoiceList{};
        l->entryWidth = 100;
        l->entryHeight = 64;
    }
}

// A box on the screen.
struct Box {
    int x, y, w, h;
};

// --- The fixture ---------------------------------------------------------

class DealTest : public ::testing::Test {
protected:
    AppHarness h;
    TestSeat seats[4];
    DealPlayer* opponents[kPlayerSlots] = {};
    std::deque<HumanStep> script;
    int entries[kSceneCount] = {};  // times each scene was entered since the deal started
    uint32_t lastScene = kSceneCount;
    int sceneFrames = 0;  // frames the current scene has run
    bool pressed = false;
    bool handsOff = false;  // the player touches nothing but the result windows

    // Undrawn frames: the flow reads only records (hand tiles and buttons
    // have their positions there), and a frame plays the same drawn or not;
    // the whole game below draws every frame.
    virtual int StartGame() { return h.StartWithoutDrawing(); }
    void SetUp() override {
        ASSERT_EQ(0, StartGame());
        for (int i = 0; i < kPlayerSlots; ++i) opponents[i] = dealPlayers[i];
        // Computer seats think for one frame instead of eleven: the same
        // deals in fewer frames.
        optionRecord.ComSpeed = 1;
        h.Step(2);
    }
    void TearDown() override {
        for (int i = 0; i < kPlayerSlots; ++i) dealPlayers[i] = opponents[i];
    }

    // A deal straight from the table: the game's records fresh, the seats
    // seated, the wall stacked, then scene 18 through the scene change.
    void StartDeal(const DealTiles& tiles, std::array<int32_t, 4> scores = {25000, 25000, 25000, 25000}) {
        ResetTableState();
        ResetFlowRecords();
        LayOutActionBar();
        TableState& t = tableState;
        t.dealer = t.firstDealer = tiles.dealer;
        t.roundIndex = 0;
        t.dealNumber = 1;
        for (int s = 0; s < 4; ++s) {
            seatState[s].score = scores[s];
            seatState[s].seatWind = (s - tiles.dealer + 4) % 4;
            seatState[s].opponentIndex = s;
        }
        for (int s = 1; s < 4; ++s) {
            seats[s] = TestSeat{};
            seats[s].seat = s;
            dealPlayers[s] = &seats[s];
        }
        BuildPaiSet();
        const std::array<int32_t, 136> wall = BuildWall(tiles);
        StackWall(wall.data());
        script.clear();
        std::memset(entries, 0, sizeof entries);
        lastScene = kSceneCount;
        sceneFrames = 0;
        pressed = false;
        Release();
        appState.fadeOutCounter = 0;
        appState.nextSceneNumber = SCENE_DEAL_START;
        ChangeScene();
    }

    void Plan(int seat, const SeatPlan& p) {
        TestSeat& s = seats[seat];
        for (const std::string& token : Split(p.discards)) s.discards.push_back(token == "-" ? 0 : Kind(TileOf(token)));
        s.chi = p.chi;
        s.pon = p.pon;
        s.minkan = p.minkan;
        s.kan = p.kan;
        s.riichi = p.riichi ? Kind(TileOf(p.riichi)) : -1;
    }

    static std::vector<std::string> Split(const char* text) {
        std::vector<std::string> out;
        std::string word;
        for (const char* c = text; c && *c; ++c) {
            if (*c == ' ') {
                if (!word.empty()) out.push_back(word);
                word.clear();
            } else {
                word += *c;
            }
        }
        if (!word.empty()) out.push_back(word);
        return out;
    }

    // One frame; counts the scenes entered.
    bool Frame() {
        const bool running = h.Step();
        ++sceneFrames;
        if (sceneNumber != lastScene) {
            lastScene = sceneNumber;
            sceneFrames = 0;
            if (sceneNumber < kSceneCount) ++entries[sceneNumber];
        }
        return running;
    }

    void Release() {
        plat::RawInput& in = h.input();
        in.padBits = 0;
        in.mouseButtons = 0;
        std::memset(in.keys, 0, sizeof in.keys);
    }

    void Apply(const Press& p) {
        plat::RawInput& in = h.input();
        switch (p.kind) {
        case Press::kPad: in.padBits |= static_cast<uint32_t>(p.code); break;
        case Press::kKey: in.keys[p.code & 0xff] = 1; break;
        case Press::kRightClick: in.mouseButtons |= MOUSE_RIGHT; break;
        case Press::kTile:
        case Press::kSlot: {
            const int slot = p.kind == Press::kSlot ? p.code : SlotOf(p.tile);
            ASSERT_GE(slot, 0) << "no " << p.tile << " in " << HandOf(0);
            PointAtSlot(slot);
            in.mouseButtons |= MOUSE_LEFT;
            break;
        }
        case Press::kButton:
            PointAtButton(p.code);
            in.mouseButtons |= MOUSE_LEFT;
            break;
        case Press::kNothing: break;
        }
    }

    // n frames with nothing pressed.
    void Idle(int n) {
        Release();
        for (int i = 0; i < n; ++i) Frame();
    }

    // A press for one frame, then a frame with nothing pressed.
    void Tap(const Press& p) {
        Release();
        Apply(p);
        Frame();
        Release();
        Frame();
    }

    // The pointer inside a hand tile's box.
    void PointAtSlot(int slot) {
        h.input().pointerX = tehai[0].x[slot] + 5;
        h.input().pointerY = tehai[0].y[slot] + 5;
    }
    void PointAtButton(int b) {
        h.input().pointerX = actionBar.x[b] + actionBar.width[b] / 2;
        h.input().pointerY = actionBar.y + actionBar.height / 2;
    }

    static int SlotOf(const char* tile) {
        const int32_t k = Kind(TileOf(tile));
        for (int i = 14; i >= 0; --i)
            if (tehai[0].tile[i] && Kind(tehai[0].tile[i]) == k) return i;
        return -1;
    }

    static Wait Waiting() {
        switch (sceneNumber) {
        case SCENE_DISCARD: return tableState.turnSeat == 0 && !AnyBalloonActive() ? kOwnTurn : kNoWait;
        case SCENE_PROMPT: return kPrompt;
        case SCENE_CHI_CHOICE:
        case SCENE_RIICHI_CHOICE:
        case SCENE_KAN_CHOICE: return kChoice;
        case SCENE_WIN:
        case SCENE_PAYMENT:
        case SCENE_DRAWN_DEAL: return kResult;
        default: return kNoWait;
        }
    }

    static bool Matches(At at, Wait w) {
        switch (at) {
        case kAtOwnTurn: return w == kOwnTurn;
        case kAtPrompt: return w == kPrompt;
        case kAtWin: return (w == kOwnTurn || w == kPrompt) && actionBar.enabled[kButtonWin];
        case kAtChoice: return w == kChoice;
        }
        return false;
    }

    // The player's input for the next frame: the next scripted press where
    // it applies, else discarding the cursor tile, passing prompts, taking
    // the list's cursor entry and confirming results; every other frame
    // nothing, so that each press is a new one. Like a player, it answers
    // what the scene has shown, so never in the scene's first frame, which
    // is when the scene enables its buttons.
    void Act() {
        Release();
        if (pressed) {
            pressed = false;
            return;
        }
        const Wait w = Waiting();
        if (w == kNoWait || sceneFrames == 0) return;
        if (handsOff && w != kResult) return;
        Press p = w == kPrompt ? kEsc : kZ;
        if (!script.empty() && Matches(script.front().at, w)) {
            p = script.front().press;
            script.pop_front();
        }
        Apply(p);
        pressed = true;
    }

    // Frames with the player acting until `done` holds; false if it does
    // not within `limit` frames.
    bool PlayUntil(const std::function<bool()>& done, int limit = 4000) {
        for (int i = 0; i < limit && h.running(); ++i) {
            if (done()) return true;
            Act();
            Frame();
        }
        return done();
    }

    static bool DealEnded() { return sceneNumber == SCENE_WIN || sceneNumber == SCENE_DRAWN_DEAL; }
    static bool NextDeal() { return sceneNumber == SCENE_DEAL_START || sceneNumber == SCENE_RANKING; }
    // The player's turn to discard, with the hand dealt and sorted.
    static bool OwnTurn() { return sceneNumber == SCENE_DISCARD && tableState.turnSeat == 0 && !AnyBalloonActive(); }
    static bool Prompted() { return sceneNumber == SCENE_PROMPT; }
};

// --- The situations ------------------------------------------------------

// Garbage: no pair, no run, no wait, fewer than nine terminal kinds, and no
// chi for the seat after it (its tiles stand three apart).
#define JUNK "147m258p369s1234z"

struct Outcome {
    uint32_t scene;          // SCENE_WIN or SCENE_DRAWN_DEAL
    int drawKind = -1;
    int winner = -1, payer = -1;
    int prompts = 0;         // the player's prompts on discards and added kans
    std::array<int32_t, 4> scores{};  // when the next deal starts
    int dealer = 0, repeat = 0;
    int shown = -1;          // drawn deals: bit s for each seat whose hand was shown (-1: not checked)
    int kans = 0;            // replacement tiles drawn, each with its kan dora indicator turned
    int sticks = 0;          // riichi sticks left on the table
};

struct Situation {
    const char* name;
    DealTiles tiles;
    SeatPlan plan[4];        // seats 1-3
    std::vector<HumanStep> human;
    Outcome expect;
};

TEST_F(DealTest, SituationsPlayedThroughTheScenes) {
    const Situation situations[] = {
        {"two rons: the player sits nearer after the discarder and wins",
         {0, {"234m567m345p678s5s7z", "234p567p678m34s55m", JUNK, "147m258p369s123z5s"}, "1z2z3z", "6z6z6z6z9m"},
         {{}, {}, {}, {"5s"}},
         {{kAtPrompt, F(2)}},
         {SCENE_WIN, -1, 0, 3, 1, {27000, 25000, 25000, 23000}, 0, 1}},
        {"two rons: the computer seat nearer after the discarder wins over the player",
         {0, {"234m567m345p678s5s7z", "147m258p369s123z5s", "234p567p678m34s55m", JUNK}, "1z", "6z6z6z6z9m"},
         {{}, {"5s"}, {}, {}},
         {{kAtPrompt, F(2)}},
         {SCENE_WIN, -1, 2, 1, 1, {25000, 23000, 27000, 25000}, 1, 0}},
        {"three rons draw the deal",
         {0, {"147m258p369s1234z7z", "11m22m33m44m55m66m7z", "11p22p33p44p55p66p7z", "11s22s33s44s55s66s7z"}, "",
          "5z5z5z5z9m"},
         {},
         {},
         {SCENE_DRAWN_DEAL, 5, -1, -1, 0, {25000, 25000, 25000, 25000}, 0, 2, 0b1110}},
        {"three rons with the player's among them draw the deal",
         {0, {"11m22m33m44m55m66m7z9s", "11p22p33p44p55p66p7z", "11s22s33s44s55s66s7z", "147m258p369s123z7z"},
          "8m8s"},
         {{}, {}, {}, {"7z"}},
         {{kAtOwnTurn, ClickTile("9s")}, {kAtPrompt, F(2)}},
         {SCENE_DRAWN_DEAL, 5, -1, -1, 1, {25000, 25000, 25000, 25000}, 0, 2, 0b0111}},
        {"the fourth riichi draws the deal though its discard completes the player's hand",
         {0, {"234m567m345p34s55s7z", "123p456p789p11m23m", "111z222z333z44z56p", "567m678m789m99p15s"}, "9m8m1s"},
         {{}, {.riichi = "9m"}, {.riichi = "8m"}, {.riichi = "5s"}},
         {{kAtOwnTurn, F(1)}},
         {SCENE_DRAWN_DEAL, 4, -1, -1, 0, {24000, 24000, 24000, 24000}, 0, 1, 0b1111, 0, 4}},
        {"four winds: nothing is paid and the same deal is dealt again",
         {0, {"13479m2578p3689s1z", JUNK, JUNK, JUNK}},
         {{}, {"1z"}, {"1z"}, {"1z"}},
         {},
         {SCENE_DRAWN_DEAL, 2, -1, -1, 0, {25000, 25000, 25000, 25000}, 0, 0}},
        {"four kans by two seats end the deal after the next discard",
         {0, {"369m147p258s1234z7z", "1111m2222m58p9s5z6z", "4444m5555m39p7s5z6z", "789m26p13469s234z"}, "",
          "3m6p7p8m"},
         {{}, {.kan = true}, {.kan = true}, {}},
         {},
         {SCENE_DRAWN_DEAL, 3, -1, -1, 0, {25000, 25000, 25000, 25000}, 0, 2, 0, 4}},
        {"four kans by two seats: a ron on the next discard still wins",
         {0, {"369m147p258s1234z7z", "1111m2222m58p9s5z6z", "4444m5555m39p7s5z6z", "234p567p345s678s8m"}, "",
          "3m6p7p8m 1z7z1z7z1z7z6z6z3z3z"},
         {{}, {.kan = true}, {.kan = true}, {}},
         {},
         {SCENE_WIN, -1, 3, 2, 0, {25000, 25000, 23700, 26300}, 1, 0, -1, 4}},
        {"nine terminals: the player declares the draw on the first turn",
         {0, {"19m19p19s12345z258m", JUNK, JUNK, JUNK}},
         {},
         {{kAtWin, F(2)}},
         {SCENE_DRAWN_DEAL, 1, -1, -1, 0, {25000, 25000, 25000, 25000}, 0, 2, 0b0001}},
        {"a computer seat's nine terminals play on to the exhaustive draw, where noten seats pay the tenpai seat",
         {0, {JUNK "6z", "19m19p19s12345z58m", "345m678m345s678s7z", "258m369p147s28s5z6z"}, "", "7z7z7z"},
         {},
         {},
         {SCENE_DRAWN_DEAL, 0, -1, -1, 0, {24000, 24000, 28000, 24000}, 0, 2, 0b0100}},
        {"an added kan robbed by the player",
         {0, {"123m789m234s46p99s7z", "55p147m369s123z8p2s", "258m147p369s4567z", "5p36p147s258s1234z"},
          "5z6z5z6z1z6z5p", "2z2z8p8p3z4z3z4z"},
         {{}, {.discards = "-", .pon = true, .kan = true}, {}, {"5p"}},
         {{kAtPrompt, F(2)}},
         {SCENE_WIN, -1, 0, 1, 1, {27000, 23000, 25000, 25000}, 0, 1, -1, 1}},
        {"a win on the replacement tile of an open kan is paid by the kan tile's discarder",
         {0, {JUNK "6z", "555p234m678m11s23s", "258m147p369s1s567z", "258m147p369s1s567z"}, "", "4s8s8s8s7z7z5z5z"},
         {{}, {.minkan = true}, {}, {}},
         {{kAtOwnTurn, ClickTile("5p")}},
         {SCENE_WIN, -1, 1, 0, 0, {24000, 26000, 25000, 25000}, 1, 0, -1, 1}},
        {"the seat that fed the third dragon pays for big three dragons won by tsumo",
         {0, {"147m258p369s12567z", "55z66z77z23m55p9s1p9p", "258m147p369s1234z", "258m147p369s1234z"},
          "3z4z8s3z4z8s7s3m6p4m"},
         {{}, {.discards = "9s 1p 9p", .pon = true}, {}, {}},
         {{kAtOwnTurn, ClickTile("5z")}, {kAtOwnTurn, ClickTile("6z")}, {kAtOwnTurn, ClickTile("7z")}},
         {SCENE_WIN, -1, 1, 0, 0, {-7000, 57000, 25000, 25000}, 1, 0}},
        {"furiten on a discarded wait: no ron, but the tsumo stands",
         {0, {"234m567m345p55s6s8s1z", JUNK, JUNK, JUNK}, "5z6z7z7s5z6z7z9s", "8m8m8m8m2z"},
         {{}, {"- 9s"}, {}, {}},
         {{kAtOwnTurn, ClickTile("6s")}, {kAtOwnTurn, ClickTile("1z")}, {kAtWin, F(2)}},
         {SCENE_WIN, -1, 0, 0, 0, {27100, 24300, 24300, 24300}, 0, 1}},
        {"furiten on a passed ron lasts until the player's next draw",
         {0, {"123m456p789s555z4s7z", "147m258p369s12z44s", "147m258p369s123z4s", JUNK}, "6z6z6z6z7z", "5z8m8m8m3z"},
         {{}, {"4s 4s"}, {"4s"}, {}},
         {{kAtPrompt, kEsc}, {kAtPrompt, F(2)}},
         {SCENE_WIN, -1, 0, 1, 2, {27000, 23000, 25000, 25000}, 0, 1}},
        {"furiten on a ron passed in riichi lasts the deal",
         {0, {"234m567m345p34s55m7z", "147m258p369s12z55s", JUNK, JUNK}, "6z6z6z6z7z7z7z5s", "2s2s2s2s5s8m"},
         {{}, {"5s 5s"}, {}, {}},
         {{kAtOwnTurn, F(1)}, {kAtPrompt, kEsc}, {kAtWin, F(2)}},
         {SCENE_WIN, -1, 0, 0, 1, {37000, 21000, 21000, 21000}, 0, 1}},
        {"a tsumo on the first draw after riichi counts ippatsu",
         {0, {"234m567m345p34s55s9p", JUNK, JUNK, JUNK}, "1p1p1p9m1p7p7p2s", "6z6z6z6z9m9m"},
         {{}, {"- -"}, {"- -"}, {"- -"}},
         {{kAtOwnTurn, ClickTile("9p")}, {kAtOwnTurn, F(1)}, {kAtWin, F(2)}},
         // riichi, ippatsu, tsumo, pinfu, tanyao: a dealer's mangan, 4000 from each
         {SCENE_WIN, -1, 0, 0, 0, {37000, 21000, 21000, 21000}, 0, 1}},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.name);
        StartDeal(s.tiles);
        for (int seat = 1; seat < 4; ++seat) Plan(seat, s.plan[seat]);
        script.assign(s.human.begin(), s.human.end());
        const Outcome& e = s.expect;

        ASSERT_TRUE(PlayUntil(DealEnded, 6000)) << "scene " << sceneNumber;
        EXPECT_EQ(sceneNumber, e.scene);
        if (e.scene == SCENE_DRAWN_DEAL) {
            EXPECT_EQ(drawResult.drawKind, e.drawKind);
        } else {
            EXPECT_EQ(winResult.winner, e.winner);
            EXPECT_EQ(winResult.payer, e.payer);
        }
        EXPECT_EQ(entries[SCENE_PROMPT], e.prompts);
        EXPECT_TRUE(script.empty()) << script.size() << " of the player's inputs unused";
        int kans = 0;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Wanpai[k].taken != 0, k < e.kans) << "replacement tile " << k;
            EXPECT_EQ(Wanpai[6 + 2 * k].shown != 0, k < e.kans) << "kan dora indicator " << k;
            kans += kanCount[k];
        }
        EXPECT_EQ(kans, e.kans);

        ASSERT_TRUE(PlayUntil([] { return sceneNumber == SCENE_PAYMENT || NextDeal(); }));
        if (e.shown >= 0) {
            int shown = 0;
            for (int seat = 0; seat < 4; ++seat) shown |= seatState[seat].isTenpai ? 1 << seat : 0;
            EXPECT_EQ(shown, e.shown);
        }
        ASSERT_TRUE(PlayUntil(NextDeal));
        EXPECT_EQ(sceneNumber, SCENE_DEAL_START);
        for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(seatState[seat].score, e.scores[seat]) << "seat " << seat;
        EXPECT_EQ(tableState.dealer, e.dealer);
        EXPECT_EQ(tableState.dealNumber, e.dealer == 0 ? 1 : 2);
        EXPECT_EQ(tableState.repeatCounter, e.repeat);
        EXPECT_EQ(tableState.riichiSticks, e.sticks);
        // Four winds leave for the next deal without a payment.
        EXPECT_EQ(entries[SCENE_PAYMENT], e.drawKind == 2 ? 0 : 1);
    }
}

// --- The player's prompts, input by input -------------------------------

// Seat 1 throws 1z, which the player can only pon.
const DealTiles kPonOffered = {0, {"147m258p369s11z23z7z", JUNK, "147m258p369s2345z", "147m258p369s2345z"}, "6z"};

TEST_F(DealTest, DisabledButtonsDoNothingAndTheBarAnswersKeysMouseAndPad) {
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "pon by a click on its button" : "pon by the bar cursor and Z");
        StartDeal(kPonOffered);
        Plan(1, {"1z"});
        ASSERT_TRUE(PlayUntil(Prompted));
        Idle(1);
        EXPECT_TRUE(actionBar.open);
        for (int b = kButtonRiichi; b <= kButtonChi; ++b) EXPECT_EQ(actionBar.enabled[b] != 0, b == kButtonPon) << b;
        // F-keys of disabled buttons: nothing happens, nothing sounds.
        const int quiet = plat::LastSoundPlayed();
        for (int n : {1, 2, 4, 5}) Tap(F(n));
        EXPECT_EQ(sceneNumber, SCENE_PROMPT);
        EXPECT_TRUE(actionBar.open);
        EXPECT_EQ(plat::LastSoundPlayed(), quiet);
        // While the hide input is held the bar takes nothing, not even F3.
        h.input().padBits = PAD_C;
        Apply(F(3));
        Frame();
        Idle(1);
        EXPECT_EQ(sceneNumber, SCENE_PROMPT);
        // On the open bar a disabled button sounds the cancel and stays.
        if (mouse) {
            PointAtButton(kButtonChi);
            Frame();
            EXPECT_EQ(tableCursors.bar, kButtonChi);  // hover
            h.input().mouseButtons = MOUSE_LEFT;
            Frame();
            Idle(1);
            EXPECT_EQ(plat::LastSoundPlayed(), assets.seCancel);
            EXPECT_EQ(sceneNumber, SCENE_PROMPT);
            PointAtButton(kButtonPon);
            Frame();
            h.input().mouseButtons = MOUSE_LEFT;
            Frame();
            Idle(1);
        } else {
            // The prompt opens on its first action, whatever the last one left.
            EXPECT_EQ(tableCursors.bar, kButtonPon);
            for (int step = 0; step < 2; ++step) {
                Idle(7);  // past the repeat threshold
                Tap(Pad(PAD_LEFT));
                EXPECT_EQ(plat::LastSoundPlayed(), assets.seCursor);
            }
            EXPECT_EQ(tableCursors.bar, kButtonRiichi);
            Tap(kZ);
            EXPECT_EQ(plat::LastSoundPlayed(), assets.seCancel);
            EXPECT_EQ(sceneNumber, SCENE_PROMPT);
            for (int step = 0; step < 2; ++step) {
                Idle(7);
                Tap(Pad(PAD_RIGHT));
            }
            EXPECT_EQ(tableCursors.bar, kButtonPon);
            Tap(kZ);
        }
        EXPECT_FALSE(actionBar.open);
        ASSERT_TRUE(PlayUntil(OwnTurn));
        EXPECT_EQ(mentsuList[0][0].setKind, kSetTriplet);
        EXPECT_EQ(Kind(mentsuList[0][0].tile[0]), TileOf("1z"));
        EXPECT_EQ(kawa[1].tile[0], 0);  // the called tile left the river
        EXPECT_EQ(tehai[0].count, 11);  // 14 - 7z - two 1z: the player discards next
    }
}

// After a pon the offer's other buttons are spent: a kan of the called
// kind or a win on the discard must not act in the caller's own turn.
TEST_F(DealTest, APonLeavesNoKanOrWinButtonLitForTheCallersTurn) {
    const struct {
        const char* name;
        DealTiles tiles;
        int stale;  // the button pressed in the own turn after the pon
    } cases[] = {
        {"pon and open kan offered", {0, {"147m258p369s111z23z", JUNK, "147m258p369s2345z", "147m258p369s2345z"}, "6z"},
         kButtonKan},
        {"ron and pon offered", {0, {"234m567m345p11z55s9s", JUNK, "147m258p369s2345z", "147m258p369s2345z"}, "6z"},
         kButtonWin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartDeal(c.tiles);
        Plan(1, {"1z"});
        if (c.stale == kButtonWin) script.push_back({kAtOwnTurn, ClickTile("9s")});
        ASSERT_TRUE(PlayUntil(Prompted));
        Idle(1);
        EXPECT_TRUE(actionBar.enabled[kButtonPon]);
        EXPECT_TRUE(actionBar.enabled[c.stale]);
        Tap(F(3));
        ASSERT_TRUE(PlayUntil(OwnTurn));
        ASSERT_EQ(mentsuList[0][0].setKind, kSetTriplet);
        for (int b = kButtonRiichi; b <= kButtonChi; ++b) EXPECT_FALSE(actionBar.enabled[b]) << "button " << b;
        Tap(F(c.stale == kButtonKan ? 4 : 2));
        Idle(2);
        EXPECT_EQ(sceneNumber, SCENE_DISCARD);
        EXPECT_EQ(tehai[0].count, 11);
        EXPECT_EQ(CheckTableInvariants(), nullptr);
    }
}

TEST_F(DealTest, EndOnThePromptAsksAndOnlyYesGoesBackToTheTitle) {
    StartDeal(kPonOffered);
    Plan(1, {"1z"});
    ASSERT_TRUE(PlayUntil(Prompted));
    auto clickEnd = [&] {
        PointAtButton(kButtonEnd);
        Frame();
        h.input().mouseButtons = MOUSE_LEFT;
        Frame();
        Idle(1);
    };
    // Each way of saying no keeps the game, and the prompt waits on.
    for (const Press& no : {kEsc, kZ, Pad(PAD_X), RightClick()}) {
        clickEnd();
        ASSERT_TRUE(confirmBox.open);
        EXPECT_EQ(confirmBox.cursor, 1);  // いいえ
        Idle(20);
        EXPECT_EQ(sceneNumber, SCENE_PROMPT);
        Tap(no);
        EXPECT_FALSE(confirmBox.open);
        EXPECT_EQ(sceneNumber, SCENE_PROMPT);
        EXPECT_TRUE(actionBar.open);
    }
    clickEnd();
    Idle(7);
    Tap(Pad(PAD_LEFT));
    EXPECT_EQ(confirmBox.cursor, 0);  // はい
    Tap(kZ);
    EXPECT_EQ(plat::LastSoundPlayed(), assets.seDecide);
    Idle(40);
    EXPECT_EQ(sceneNumber, SCENE_TITLE);
}

// Seat 1 throws 4s, which completes the player's hand: ron offered.
const DealTiles kRonOffered = {
    0, {"123m456p789s555z4s7z", "147m258p369s12z44s", "147m258p369s123z4s", JUNK}, "6z6z6z6z7z", "5z8m8m8m3z"};

TEST_F(DealTest, EscARightClickOrPadXPassAndAPassedRonIsFuritenUntilTheNextDraw) {
    for (const Press& pass : {kEsc, RightClick(), Pad(PAD_X)}) {
        SCOPED_TRACE(pass.kind == Press::kKey ? "Esc" : pass.kind == Press::kPad ? "pad X" : "right click");
        StartDeal(kRonOffered);
        Plan(1, {"4s 4s"});
        Plan(2, {"4s"});
        ASSERT_TRUE(PlayUntil(Prompted));
        Idle(1);
        EXPECT_TRUE(actionBar.enabled[kButtonWin]);
        Tap(pass);
        EXPECT_NE(sceneNumber, SCENE_PROMPT);
        EXPECT_EQ(claimState.claim[3], Claim::Passed);
        EXPECT_FALSE(actionBar.open);
        EXPECT_TRUE(seatState[0].passFuriten);
        EXPECT_FALSE(seatState[0].riichiFuriten);
        // Seat 2's 4s offers nothing; the player's own draw ends the furiten.
        ASSERT_TRUE(PlayUntil(OwnTurn));
        EXPECT_EQ(kawa[2].count, 1);
        EXPECT_EQ(entries[SCENE_PROMPT], 1);
        EXPECT_EQ(entries[SCENE_WIN], 0);
        EXPECT_FALSE(seatState[0].passFuriten);
    }
}

// --- What the player sees of the prompts, drawn ---------------------------

// The same deals with every frame drawn, for the probes on what the player
// is shown; `back` holds the bare table.
class DrawnDealTest : public DealTest {
protected:
    std::vector<uint32_t> back, screen;

    int StartGame() override {
        const int rc = h.Start();
        if (rc != 0) return rc;
        plat::ClearScreen();
        plat::SetDrawBrightness(255, 255, 255);
        plat::DrawImage(0, 0, assets.back, false);
        back.assign(800 * 600, 0);
        plat::ReadScreen(back.data());
        return 0;
    }

    // The frame drawn by one more step, kept as a PNG and in `screen`.
    void Shoot(const std::string& name) {
        appState.drawBrightness = 255;
        h.ScreenshotNextFrame(name);
        Frame();
        screen = h.Screen();
    }
    uint32_t At(int x, int y) const { return screen[static_cast<size_t>(y) * 800 + x] & 0xffffff; }
    // Pixels of a box that differ from the bare table.
    int Changed(int x0, int y0, int w, int hgt) const {
        int n = 0;
        for (int y = y0; y < y0 + hgt; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (x >= 0 && y >= 0 && x < 800 && y < 600)
                    n += (screen[y * 800 + x] & 0xffffff) != (back[y * 800 + x] & 0xffffff);
        return n;
    }
    // The bar's button b: a filled box black when enabled, white when not.
    uint32_t ButtonFill(int b) const {
        const ActionBar& bar = actionBar;
        return At(bar.x[b] + bar.width[b] - 4, bar.y + bar.height - 4);
    }
};

// Whatever the own draw offers (a tsumo, riichi, a kan, also a tsumo in
// riichi with the automatic discard on, which used to wait without a
// sign) chimes once and lights its buttons under the hand with the bar
// closed; a click on a lit button or its F-key acts, and the bar opened
// by Esc has its cursor on the first action offered. A draw that offers
// nothing neither chimes nor shows the bar.
TEST_F(DrawnDealTest, AChanceOnTheOwnDrawChimesAndLightsItsButtonsWhichAct) {
    const struct {
        const char* name;
        DealTiles tiles;
        SeatPlan plan;                // seats 1-3
        std::vector<HumanStep> before;
        int discards;                 // the player's discards before the turn
        int button;                   // lit; kNone for a draw offering nothing
        Press press;
        uint32_t scene;               // where the press leads
    } cases[] = {
        {"tsumo on a stacked draw, by a click on the lit button",
         {3, {"234m567m345p678s5s", JUNK, JUNK, JUNK "6z"}, "5s"}, {}, {}, 0, kButtonWin, ClickButton(kButtonWin),
         SCENE_WIN},
        {"riichi, by F1", {0, {"234m567m345p678s5s7z", JUNK, JUNK, JUNK}}, {}, {}, 0, kButtonRiichi, F(1),
         SCENE_RIICHI_CHOICE},
        {"a concealed kan, by a click on the lit button",
         {0, {"1111m9999m258p369s", "258m147p369s1234z", "258m147p369s1234z", "258m147p369s1234z"}, "", "5z6z5z6z7z"},
         {},
         {},
         0,
         kButtonKan,
         ClickButton(kButtonKan),
         SCENE_KAN_CHOICE},
        {"a tsumo in riichi stops the automatic discard, by F2",
         {0, {"234m567m345p34s55s9p", JUNK, JUNK, JUNK}, "1p1p1p9m1p7p7p2s", "6z6z6z6z9m9m"},
         {"- -"},
         {{kAtOwnTurn, ClickTile("9p")}, {kAtOwnTurn, F(1)}},
         2,
         kButtonWin,
         F(2),
         SCENE_WIN},
        {"nothing on offer", {0, {JUNK "7z", JUNK, JUNK, JUNK}}, {}, {}, 0, kNone, kZ, SCENE_DISCARD},
    };
    optionRecord.AutoDiscardAfterRiichi = 1;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartDeal(c.tiles);
        for (int seat = 1; seat < 4; ++seat) Plan(seat, c.plan);
        script.assign(c.before.begin(), c.before.end());
        const int discards = c.discards;
        ASSERT_TRUE(PlayUntil([&] { return OwnTurn() && kawa[0].count == discards && script.empty(); }));
        Idle(1);
        EXPECT_FALSE(actionBar.open);
        if (c.button == kNone) {
            EXPECT_FALSE(ActionBarLit());
            EXPECT_NE(plat::LastSoundPlayed(), assets.seButton);
            Shoot("deal-own-draw-" + std::to_string(n++));
            // No bar: the strip under the hand is the table's.
            for (int b = kButtonRiichi; b < kButtonCount; ++b) {
                const uint32_t fill = ButtonFill(b);
                EXPECT_TRUE(fill != 0 && fill != 0xffffff) << "button " << b;
            }
            continue;
        }
        EXPECT_EQ(plat::LastSoundPlayed(), assets.seButton);
        ASSERT_TRUE(actionBar.enabled[c.button]);
        EXPECT_TRUE(ActionBarLit());
        int first = kButtonRiichi;
        while (!actionBar.enabled[first]) ++first;
        EXPECT_EQ(tableCursors.bar, first);
        Shoot("deal-own-draw-" + std::to_string(n++));
        // Lit: the offered buttons black, the calls of a discard white, no
        // frame round the bar and no side panel (the keys stay the hand's).
        for (int b = kButtonRiichi; b <= kButtonChi; ++b)
            EXPECT_EQ(ButtonFill(b), actionBar.enabled[b] ? 0u : 0xffffffu) << "button " << b;
        EXPECT_GT(probes::TextMatch(screen, actionBar.x[c.button] + 2, actionBar.y + 2,
                                    c.button == kButtonWin ? "上がり[F2]" : c.button == kButtonKan ? "カン[F4]" : "リーチ[F1]",
                                    0xffffff),
                  0.8);
        EXPECT_NE(At(kSidePanel.x + kSidePanel.w - 8, kSidePanel.y + kSidePanel.h - 8), 0u);
        if (c.press.kind == Press::kKey && c.press.code == KEY_F1) {
            // Esc opens the bar on the first action; Esc again closes it.
            Tap(kEsc);
            EXPECT_TRUE(actionBar.open);
            EXPECT_EQ(tableCursors.bar, first);
            Tap(kEsc);
            EXPECT_FALSE(actionBar.open);
        }
        Tap(c.press);
        for (int i = 0; i < 5 && sceneNumber != c.scene; ++i) Idle(1);
        EXPECT_EQ(sceneNumber, c.scene);
        if (c.scene == SCENE_WIN) {
            EXPECT_EQ(winResult.winner, 0);
            EXPECT_TRUE(winResult.isTsumo);
        }
    }
}

// The パス button on a call prompt passes as Esc does, by the bar's cursor
// and A (or Z) or by a click, and the ron so passed is furiten until the
// player's next draw. The prompt opens on its first action, the ron.
TEST_F(DrawnDealTest, PassOnTheBarPassesTheCallAndThePassedRonIsFuriten) {
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "a click on パス" : "the cursor to パス and A");
        StartDeal(kRonOffered);
        Plan(1, {"4s 4s"});
        Plan(2, {"4s"});
        ASSERT_TRUE(PlayUntil(Prompted));
        Idle(1);
        ASSERT_TRUE(actionBar.open);
        EXPECT_TRUE(actionBar.enabled[kButtonWin] && actionBar.enabled[kButtonPass]);
        EXPECT_EQ(tableCursors.bar, kButtonWin);
        Shoot(mouse ? "deal-pass-prompt-mouse" : "deal-pass-prompt");
        EXPECT_EQ(ButtonFill(kButtonPass), 0u);
        EXPECT_GT(probes::TextMatch(screen, actionBar.x[kButtonPass] + 2, actionBar.y + 2, "パス", 0xffffff), 0.8);
        // The toggles stay in sight beside the open bar, exactly when a
        // call is offered.
        for (int t = 0; t < kToggleCount; ++t) {
            const ToggleBox& b = kToggleBoxes[t];
            const int x = b.x + (b.w - plat::GetTextWidth(kToggleLabels[t])) / 2;
            EXPECT_GT(probes::TextMatch(screen, x, b.y + 2, kToggleLabels[t], 0x808080u), 0.8) << kToggleLabels[t];
        }
        if (mouse) {
            Tap(ClickButton(kButtonPass));
        } else {
            while (tableCursors.bar != kButtonPass) {
                Idle(7);
                Tap(Pad(PAD_RIGHT));
            }
            Tap(kZ);
        }
        EXPECT_NE(sceneNumber, SCENE_PROMPT);
        EXPECT_EQ(claimState.claim[3], Claim::Passed);
        EXPECT_FALSE(actionBar.open);
        EXPECT_FALSE(actionBar.enabled[kButtonPass]);
        EXPECT_TRUE(seatState[0].passFuriten);
        // Seat 2's 4s offers nothing; the player's own draw ends the furiten.
        ASSERT_TRUE(PlayUntil(OwnTurn));
        EXPECT_EQ(kawa[2].count, 1);
        EXPECT_EQ(entries[SCENE_PROMPT], 1);
        EXPECT_EQ(entries[SCENE_WIN], 0);
        EXPECT_FALSE(seatState[0].passFuriten);
    }
}

// The box round the discard on offer stands as far out on every side, its
// rings one pixel apart with no gap between them.
TEST_F(DrawnDealTest, TheCallHighlightIsCentredOnTheDiscard) {
    StartDeal(kRonOffered);
    Plan(1, {"4s 4s"});
    ASSERT_TRUE(PlayUntil(Prompted));
    Idle(1);
    Shoot("deal-call-highlight");
    ASSERT_TRUE(displayLayers.layerCallHighlight);
    const LastDiscardMark& m = lastDiscardMark;
    const bool side = (m.orientation & 1) != 0;
    const int w = side ? tileMetrics.L : m.width, hgt = side ? m.width : tileMetrics.L;
    // The rings alone on a black screen, each of their pixels over the
    // table in the frame.
    plat::ClearScreen();
    DrawCallHighlight();
    std::vector<uint32_t> rings(800 * 600);
    plat::ReadScreen(rings.data());
    int x0 = 800, x1 = -1, y0 = 600, y1 = -1, onScreen = 0, drawn = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if ((rings[y * 800 + x] & 0xffffff) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            ++drawn;
            onScreen += At(x, y) != (back[y * 800 + x] & 0xffffff);
        }
    ASSERT_GT(drawn, 0);
    EXPECT_GT(onScreen, drawn * 9 / 10);  // the frame shows them
    EXPECT_EQ(m.x - x0, x1 - (m.x + w - 1));
    EXPECT_EQ(m.y - y0, y1 - (m.y + hgt - 1));
    EXPECT_EQ(m.x - x0, 3);
    const int midY = m.y + hgt / 2, midX = m.x + w / 2;
    for (int x = x0; x <= m.x; ++x) EXPECT_NE(rings[midY * 800 + x] & 0xffffff, 0u) << "left ring at " << x;
    for (int x = m.x + w - 1; x <= x1; ++x) EXPECT_NE(rings[midY * 800 + x] & 0xffffff, 0u) << "right ring at " << x;
    for (int y = y0; y <= m.y; ++y) EXPECT_NE(rings[y * 800 + midX] & 0xffffff, 0u) << "top ring at " << y;
    for (int y = m.y + hgt - 1; y <= y1; ++y) EXPECT_NE(rings[y * 800 + midX] & 0xffffff, 0u) << "bottom ring at " << y;
}

// A ロン stays up about a second even at the fastest message speed; the
// ronned hand then shows no gap where its discard was, and the screen
// says what to press.
TEST_F(DrawnDealTest, ARonStaysUpASecondAndTheRonnedHandClosesItsGap) {
    optionRecord.MessageTime = 1;  // the fastest: 0 on the options screen
    StartDeal(kRonOffered);
    Plan(1, {"4s 4s"});
    ASSERT_TRUE(PlayUntil(Prompted));
    Idle(1);
    Tap(F(2));
    for (int i = 0; i < 10 && !AnyBalloonActive(); ++i) Idle(1);
    ASSERT_TRUE(AnyBalloonActive());
    int up = 0;
    while (AnyBalloonActive() && up < 300) {
        Idle(1);
        ++up;
    }
    EXPECT_GE(up, kDeclarationFrames - 2);
    EXPECT_LE(up, kDeclarationFrames + 2);
    ASSERT_TRUE(PlayUntil([] { return sceneNumber == SCENE_WIN && flowState.state == 1 && !AnyBalloonActive(); }, 200));
    Idle(1);
    Shoot("deal-ron-reveal");
    // Seat 1 threw the second tile of its hand's 44s: thirteen tiles in the
    // first thirteen slots, each drawn.
    ASSERT_EQ(0, Changed(500, 150, 50, 50));  // bare felt is the bare table
    const Tehai& t = tehai[1];
    int count = 0;
    for (int i = 0; i < 15; ++i) count += t.tile[i] != 0;
    ASSERT_EQ(count, 13);
    for (int i = 0; i < 13; ++i) {
        // The slot's own stretch of the row (a side seat's slots run up the
        // screen one tile width apart), where the gap showed the felt.
        int32_t x = 0, y = 0;
        TehaiSlotXY(1, i, &x, &y);
        const Box b{x + 2, y + 4, 30, tileMetrics.W - 8};
        EXPECT_GT(Changed(b.x, b.y, b.w, b.h), b.w * b.h * 9 / 10) << "slot " << i;
    }
    const int hw = plat::GetTextWidth(kConfirmHint);
    EXPECT_GT(probes::TextMatch(screen, 400 - hw / 2, 574, kConfirmHint, 0xffffff), 0.8);
    optionRecord.MessageTime = 101;
}

TEST_F(DealTest, ChiWithTwoOptionsIsChosenFromTheListAndTheListCancelsToTheBar) {
    // Seat 3 throws 4m; the player holds 2m 3m 5m: 234m or 345m.
    StartDeal({0, {"235m258p369s1234z7z", JUNK, JUNK, JUNK}, "5z6z7z"});
    Plan(3, {"4m"});
    ASSERT_TRUE(PlayUntil(Prompted));
    Idle(1);
    EXPECT_TRUE(actionBar.enabled[kButtonChi]);
    Tap(F(5));
    ASSERT_EQ(sceneNumber, SCENE_CHI_CHOICE);
    EXPECT_EQ(activeChoices.count, 2);
    EXPECT_STREQ(activeChoices.title, "チー");
    Tap(Pad(PAD_X));
    EXPECT_EQ(sceneNumber, SCENE_PROMPT);
    EXPECT_TRUE(actionBar.open);
    Tap(F(5));
    ASSERT_EQ(sceneNumber, SCENE_CHI_CHOICE);
    Idle(7);
    Tap(Pad(PAD_RIGHT));
    EXPECT_EQ(tableCursors.choice, 1);
    EXPECT_EQ(plat::LastSoundPlayed(), assets.seCursor);
    Tap(kZ);
    ASSERT_TRUE(PlayUntil(OwnTurn));
    const Mentsu& chi = mentsuList[0][0];
    EXPECT_EQ(chi.setKind, kSetRun);
    EXPECT_EQ(MpszTiles({chi.tile[0], chi.tile[1], chi.tile[2]}), "345m");
    EXPECT_EQ(HandOf(0), "2m258p369s1234z");
    EXPECT_EQ(kawa[3].tile[0], 0);
}

TEST_F(DealTest, TheRiichiDiscardIsChosenFromTheListAndTheListCancelsToTheTurn) {
    // 5s, 8s or 7z leaves the hand tenpai.
    StartDeal({0, {"234m567m345p678s5s7z", JUNK, JUNK, JUNK}});
    ASSERT_TRUE(PlayUntil(OwnTurn));
    Idle(1);
    ASSERT_TRUE(actionBar.enabled[kButtonRiichi]);
    Tap(F(1));
    ASSERT_EQ(sceneNumber, SCENE_RIICHI_CHOICE);
    ASSERT_EQ(activeChoices.count, 3);
    const int32_t second = dealContext.ReachSutehaiList[1];
    Tap(RightClick());
    EXPECT_EQ(sceneNumber, SCENE_DISCARD);
    EXPECT_TRUE(actionBar.open);
    Tap(kEsc);
    EXPECT_FALSE(actionBar.open);
    EXPECT_EQ(kawa[0].count, 0);
    Tap(F(1));
    ASSERT_EQ(sceneNumber, SCENE_RIICHI_CHOICE);
    Idle(7);
    Tap(Pad(PAD_RIGHT));
    Tap(kZ);
    ASSERT_TRUE(PlayUntil([] { return kawa[0].count == 1; }));
    EXPECT_EQ(Kind(kawa[0].tile[0]), Kind(second));
    EXPECT_EQ(kawa[0].orientation[0], 1);  // sideways
    EXPECT_TRUE(seatState[0].isRiichi);
    EXPECT_EQ(seatState[0].score, 24000);
    EXPECT_EQ(tableState.riichiSticks, 1);
}

TEST_F(DealTest, InRiichiTheDrawnTileGoesByItselfOrOnlyByZAndBackSpace) {
    for (bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "AutoDiscardAfterRiichi on" : "AutoDiscardAfterRiichi off");
        optionRecord.AutoDiscardAfterRiichi = automatic;
        StartDeal({0, {"234m567m345p34s55m7z", JUNK, JUNK, JUNK}, "6z6z6z1z"});
        script = {{kAtOwnTurn, F(1)}};
        ASSERT_TRUE(PlayUntil([] { return seatState[0].isRiichi && OwnTurn(); }));
        Idle(3);
        if (automatic) {
            EXPECT_EQ(kawa[0].count, 2);
            EXPECT_EQ(Kind(tableState.lastDiscard), TileOf("1z"));
            continue;
        }
        Idle(30);
        EXPECT_EQ(kawa[0].count, 1);
        const int32_t cursor = tableCursors.hand;
        Tap(Key(2));           // "1": slot 0, not the drawn tile
        Tap(ClickSlot(0));
        Idle(7);
        Tap(Pad(PAD_LEFT));
        EXPECT_EQ(kawa[0].count, 1);
        EXPECT_EQ(tableCursors.hand, cursor);
        Tap(Key(KEY_BACK));
        EXPECT_EQ(kawa[0].count, 2);
        EXPECT_EQ(Kind(tableState.lastDiscard), TileOf("1z"));
    }
    optionRecord.AutoDiscardAfterRiichi = 1;
}

TEST_F(DealTest, TheDiscardTakesNumberKeysBackSpaceClicksHoverArrowsAndZ) {
    StartDeal({0, {JUNK "7z", JUNK, JUNK, JUNK}});
    auto discardedBy = [this](const Press& p, int slot) {
        ASSERT_TRUE(PlayUntil(OwnTurn));
        Idle(1);
        const int32_t tile = tehai[0].tile[slot];
        const int before = kawa[0].count;
        Tap(p);
        ASSERT_EQ(kawa[0].count, before + 1);
        EXPECT_EQ(tableState.lastDiscard, tile) << "slot " << slot;
    };
    discardedBy(Key(4), 2);           // "3"
    discardedBy(Key(KEY_BACK), 13);   // the drawn tile
    discardedBy(ClickSlot(5), 5);
    // Hover moves the cursor, Z discards under it.
    ASSERT_TRUE(PlayUntil(OwnTurn));
    Idle(1);
    PointAtSlot(4);
    Frame();
    EXPECT_EQ(tableCursors.hand, 4);
    discardedBy(kZ, 4);
    // The arrows wrap round the hand with the cursor sound.
    ASSERT_TRUE(PlayUntil(OwnTurn));
    Idle(7);
    EXPECT_EQ(tableCursors.hand, 13);
    Tap(Pad(PAD_RIGHT));
    EXPECT_EQ(tableCursors.hand, 0);
    EXPECT_EQ(plat::LastSoundPlayed(), assets.seCursor);
    Idle(7);
    Tap(Pad(PAD_LEFT));
    Idle(7);
    Tap(Pad(PAD_LEFT));
    EXPECT_EQ(tableCursors.hand, 12);
    discardedBy(kZ, 12);
}

TEST_F(DealTest, RiichiNeedsAThousandPoints) {
    // The player and seat 1 are tenpai from the start.
    const DealTiles tiles = {0, {"234m567m345p34s55m7z", "123p456p789p11m23m", JUNK, JUNK}, "9m"};
    for (int32_t points : {900, 1000}) {
        SCOPED_TRACE(points);
        const bool allowed = points >= 1000;
        StartDeal(tiles, {points, points, 25000, 75000 - 2 * points});
        Plan(1, {.riichi = "9m"});
        ASSERT_TRUE(PlayUntil(OwnTurn));
        Idle(1);
        EXPECT_EQ(actionBar.enabled[kButtonRiichi] != 0, allowed);
        const int quiet = plat::LastSoundPlayed();
        Tap(F(1));
        if (!allowed) {
            EXPECT_EQ(sceneNumber, SCENE_DISCARD);
            EXPECT_EQ(plat::LastSoundPlayed(), quiet);
        }
        ASSERT_TRUE(PlayUntil([] { return kawa[1].count == 1; }));
        EXPECT_EQ(seats[1].reachAsked, allowed ? 1 : 0);
        for (int s : {0, 1}) {
            EXPECT_EQ(seatState[s].isRiichi != 0, allowed) << "seat " << s;
            EXPECT_EQ(seatState[s].score, allowed ? 0 : 900) << "seat " << s;
        }
    }
}

TEST_F(DealTest, RiichiNeedsFiveTilesLeftToDraw) {
    // The player waits on 1z and 2z, all in the dead wall, from the first
    // draw to the last; as dealer it draws with 5 and 1 tiles left, as
    // North with 4 and 0.
    for (int dealer : {0, 3}) {
        SCOPED_TRACE(dealer);
        const char* other = "147m258p369s3456z";
        DealTiles tiles = {dealer, {"123m456p789s1122z", other, other, other}, "", "1z1z2z2z"};
        tiles.hands[0] = dealer == 0 ? "123m456p789s1122z7z" : "123m456p789s1122z";
        tiles.hands[dealer == 0 ? 1 : dealer] = dealer == 0 ? other : "147m258p369s3456z7z";
        StartDeal(tiles);
        std::vector<std::pair<int32_t, bool>> seen;  // tiles left, riichi offered
        while (PlayUntil([] { return OwnTurn() || DealEnded(); }) && !DealEnded()) {
            seen.emplace_back(GetYamaRestCount(), actionBar.enabled[kButtonRiichi] != 0);
            Tap(kZ);
        }
        ASSERT_EQ(sceneNumber, SCENE_DRAWN_DEAL);
        ASSERT_GE(seen.size(), 2u);
        const int32_t lastOffered = dealer == 0 ? 5 : 8, firstRefused = dealer == 0 ? 1 : 4;
        EXPECT_NE(std::find(seen.begin(), seen.end(), std::make_pair(lastOffered, true)), seen.end());
        EXPECT_NE(std::find(seen.begin(), seen.end(), std::make_pair(firstRefused, false)), seen.end());
        for (const auto& [rest, offered] : seen) EXPECT_EQ(offered, rest >= 5) << rest << " left";
    }
}

TEST_F(DealTest, NineTerminalsStayDeclarableAfterTheRiichiListIsCancelled) {
    // Twelve orphan kinds: nine terminals, and kokushi tenpai by 1m or 9m.
    StartDeal({0, {"1199m19p19s123456z", "2358m147p369s567z", "2358m147p369s567z", "2358m147p369s567z"}});
    ASSERT_TRUE(PlayUntil(OwnTurn));
    Idle(1);
    ASSERT_TRUE(actionBar.enabled[kButtonWin]);
    Tap(F(1));
    ASSERT_EQ(sceneNumber, SCENE_RIICHI_CHOICE);
    Tap(RightClick());
    Tap(kEsc);
    ASSERT_EQ(sceneNumber, SCENE_DISCARD);
    EXPECT_TRUE(actionBar.enabled[kButtonWin]);
    Tap(F(2));
    ASSERT_EQ(sceneNumber, SCENE_DRAWN_DEAL);
    EXPECT_EQ(drawResult.drawKind, 1);
    EXPECT_EQ(drawResult.declarer, 0);
}

TEST_F(DealTest, TheKanIsChosenFromTheListAndTurnsItsDoraAtOnce) {
    StartDeal({0, {"1111m9999m258p369s", "258m147p369s1234z", "258m147p369s1234z", "258m147p369s1234z"}, "",
               "5z6z5z6z7z"});
    ASSERT_TRUE(PlayUntil(OwnTurn));
    Idle(1);
    ASSERT_TRUE(actionBar.enabled[kButtonKan]);
    Tap(F(4));
    ASSERT_EQ(sceneNumber, SCENE_KAN_CHOICE);
    ASSERT_EQ(activeChoices.count, 2);
    Idle(7);
    Tap(Pad(PAD_RIGHT));
    Tap(kZ);
    ASSERT_TRUE(PlayUntil(OwnTurn));
    EXPECT_EQ(MpszTiles({mentsuList[0][0].tile[0]}), "9m");
    EXPECT_EQ(mentsuList[0][0].openState, kConcealed);
    EXPECT_TRUE(Wanpai[0].taken);
    EXPECT_TRUE(Wanpai[6].shown);
    EXPECT_FALSE(Wanpai[1].taken);
    EXPECT_EQ(tableState.rinshanSource, ReplacementSource::OwnKan);
    EXPECT_EQ(tehai[0].tile[tehai[0].count - 1], TileOf("5z"));  // the replacement tile, last
    // Face down, up, up, down; the other quad is still offered.
    const FuuroView& f = fuuroView[0];
    ASSERT_EQ(f.count, 4);
    EXPECT_EQ(std::string{} + char('0' + f.faceUp[0]) + char('0' + f.faceUp[1]) + char('0' + f.faceUp[2]) +
                  char('0' + f.faceUp[3]),
              "0110");
    EXPECT_TRUE(actionBar.enabled[kButtonKan]);
}

// --- An mjai bot at the table -------------------------------------------

// The deal's mjai log, as the simulator writes it.
struct MjaiLog {
    MjaiWriter writer;
    std::string text;
    static void Hear(const DealEvent& e, void* self) {
        MjaiLog* log = static_cast<MjaiLog*>(self);
        log->writer.Write(e, log->text);
    }
};

std::vector<MjaiMessage> MjaiLines(const std::string& text) {
    std::vector<MjaiMessage> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        MjaiMessage m;
        std::string error;
        EXPECT_TRUE(ParseMjai(line, m, &error)) << line << ": " << error;
        out.push_back(m);
    }
    return out;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The mjai seat at one of the computer seats, played by the test bot
// (the reference bot, with what it prefers), which writes down each line
// it is told.
class MjaiDealTest : public DealTest {
protected:
    void SeatBot(int seat, std::vector<std::string> mode) {
        told = h.dir() + "/told.mjson";
        MjaiSeatOptions o;
        o.argv = {MJAI_TEST_BOT};
        o.argv.insert(o.argv.end(), mode.begin(), mode.end());
        o.argv.push_back(told);
        bot = std::make_unique<MjaiSeat>(o, "seat " + std::to_string(seat));
        bot->SetSeat(seat);
        bot->BeginGame(0);
        dealPlayers[seat] = bot.get();
        ASSERT_TRUE(AddDealListener(MjaiLog::Hear, &log));
    }
    void TearDown() override {
        RemoveDealListener(MjaiLog::Hear, &log);
        if (bot) bot->EndGame(), bot->Stop();
        DealTest::TearDown();
    }
    // Everything the bot was told, the events after its last decision too.
    std::vector<MjaiMessage> Told() {
        bot->EndGame();
        return MjaiLines(ReadText(told));
    }
    static const MjaiMessage* Offer(const MjaiMessage& m, const char* type) {
        for (const MjaiMessage& a : m.possibleActions)
            if (a.type == type) return &a;
        return nullptr;
    }
    static std::vector<std::string> Names(const std::vector<int32_t>& tiles) {
        std::vector<std::string> out;
        for (int32_t t : tiles) out.push_back(MjaiTileName(t));
        return out;
    }

    std::unique_ptr<MjaiSeat> bot;
    std::string told;
    MjaiLog log;
};

// An added kan robbed by the bot: the rob is offered on the kakan, naming
// the kan tile, before the replacement draw the bot may not see; the log
// keeps the kan's indicator (turned at once) and drops the replacement draw.
TEST_F(MjaiDealTest, AnAddedKanIsRobbedOnTheKanTileAndKeepsItsIndicator) {
    optionRecord.KanDora = optionRecord.UraDora = optionRecord.KanUraDora = 1;
    // The player's 3p is ponned by seat 1, whose fourth 3p the bot (seat 2,
    // in riichi on the 3p kanchan) robs.
    StartDeal({0, {"159m1368p269s1356z", "33p689p2468s1234z", "123m456m789s2p77z1z", "4789m15p135s2s9s56z"}, "4p8m7p3p",
               ""});
    SeatBot(2, {"record"});
    Plan(1, {"4z", false, true, false, true});
    script = {{kAtOwnTurn, ClickTile("3p")}};
    ASSERT_TRUE(PlayUntil(DealEnded, 20000));
    ASSERT_EQ(sceneNumber, SCENE_WIN);
    EXPECT_EQ(winResult.winner, 2);
    EXPECT_EQ(claimState.checkMode, WinKind::Chankan);
    EXPECT_FALSE(bot->FellBack()) << bot->FallbackReason();

    // The log: kakan, dora, hora; the riichi winner's ura markers as many as the indicators.
    const std::vector<MjaiMessage> lines = MjaiLines(log.text);
    size_t kakan = 0, indicators = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].type == "kakan") kakan = i;
        indicators += lines[i].type == "start_kyoku" || lines[i].type == "dora";
    }
    ASSERT_GT(kakan, 0u);
    ASSERT_LT(kakan + 2, lines.size());
    EXPECT_EQ(lines[kakan + 1].type, "dora");
    const MjaiMessage& hora = lines[kakan + 2];
    ASSERT_EQ(hora.type, "hora");
    EXPECT_EQ(MjaiTileName(hora.pai), std::string("3p"));
    EXPECT_EQ(indicators, 2u);
    EXPECT_EQ(hora.uraMarkers.size(), indicators);
    EXPECT_EQ(hora.horaTehais.size(), 13u);  // a ron's concealed tiles, the tile won on apart
    EXPECT_NE(log.text.find("[\"chankan\",1]"), std::string::npos);

    // The bot: the rob offered on the kakan itself, on the kan tile; then
    // the indicator and the win, and never seat 1's replacement draw.
    const std::vector<MjaiMessage> heard = Told();
    size_t at = heard.size();
    for (size_t i = 0; i < heard.size(); ++i)
        if (heard[i].type == "kakan") at = i;
    ASSERT_LT(at + 2, heard.size());
    const MjaiMessage* rob = Offer(heard[at], "hora");
    ASSERT_NE(rob, nullptr) << "no rob offered on the kakan";
    EXPECT_EQ(MjaiTileName(rob->pai), std::string("3p"));
    EXPECT_EQ(rob->target, 1);
    EXPECT_EQ(heard[at + 1].type, "dora");
    EXPECT_EQ(heard[at + 2].type, "hora");
    for (size_t i = at; i < heard.size(); ++i) EXPECT_NE(heard[i].type, "tsumo") << "line " << i;
}

// A bot that names another tile than the one its win was offered on
// loses the seat: the rob is not taken.
TEST_F(MjaiDealTest, AWinNamingAnotherTileIsRefused) {
    StartDeal({0, {"159m1368p269s1356z", "33p689p2468s1234z", "123m456m789s2p77z1z", "4789m15p135s2s9s56z"}, "4p8m7p3p",
               ""});
    SeatBot(2, {"misname"});
    Plan(1, {"4z", false, true, false, true});
    script = {{kAtOwnTurn, ClickTile("3p")}};
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(PlayUntil([] { return claimState.checkMode == WinKind::Chankan || DealEnded(); }, 20000));
    Idle(2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(bot->FellBack());
    EXPECT_NE(err.find("an action the table does not allow here: hora"), std::string::npos) << err;
}

// Pon and chi offers name the hand's real tiles, a red five a choice of its
// own, and the call takes the tiles the bot chose.
TEST_F(MjaiDealTest, CallOffersNameRedFivesApartAndTheCallTakesTheTilesChosen) {
    const struct {
        const char* name;
        const char* bot;      // seat 1's hand
        const char* discard;  // the player's first discard
        const char* call;
        std::vector<std::vector<std::string>> offered;  // the call's choices, in order
    } cases[] = {
        {"pon", "550p147m258s56z19p", "5p", "pon", {{"5p", "5p"}, {"5p", "5pr"}}},
        {"chi", "450p147m258s56z19p", "6p", "chi", {{"4p", "5p"}, {"4p", "5pr"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        optionRecord.RedPinCount = 1;
        StartDeal({0, {(std::string("258m369s1234z478p") + c.discard).c_str(), c.bot, "147m258s369s1234z", "147m258s369s1234z"},
                   "", ""});
        SeatBot(1, {"prefer", c.call, "0"});
        script = {{kAtOwnTurn, ClickTile(c.discard)}};
        ASSERT_TRUE(PlayUntil([] { return fuuroView[1].meldCount > 0; }, 20000));
        EXPECT_FALSE(bot->FellBack()) << bot->FallbackReason();
        // The first choice, two plain tiles: the red five stays in the hand.
        for (int32_t t : mentsuList[1][0].tile) EXPECT_NE(t, TileOf("0p")) << MpszTile(t);
        EXPECT_EQ(std::count(std::begin(tehai[1].tile), std::end(tehai[1].tile), TileOf("0p")), 1) << HandOf(1);
        std::vector<std::vector<std::string>> offered;
        for (const MjaiMessage& m : Told())
            for (const MjaiMessage& a : m.possibleActions)
                if (a.type == c.call) offered.push_back(Names(a.consumed));
        EXPECT_EQ(offered, c.offered);
        TearDown();
        log.text.clear();
        log.writer = MjaiWriter(-1);
        bot.reset();
        SetUp();
    }
}

// The own draw's offer holds every choice at once: a tsumo with riichi and
// the discards, so the bot may pass the win for riichi; nine terminals are
// offered to a bot in any seat.
TEST_F(MjaiDealTest, TheOwnDrawOffersEveryChoiceAtOnce) {
    // The bot's draw completes its hand; it declares riichi instead.
    StartDeal({0, {"258m369s1234z789p6p", "123m456m789s23p55s", "147m258s369s1234z", "147m258s369s1234z"}, "4p", ""});
    SeatBot(1, {"prefer", "reach", "0"});
    ASSERT_TRUE(PlayUntil([] { return seatState[1].isRiichi != 0 || DealEnded(); }, 20000));
    EXPECT_TRUE(seatState[1].isRiichi);
    EXPECT_FALSE(bot->FellBack()) << bot->FallbackReason();
    bool offered = false;
    for (const MjaiMessage& m : Told())
        if (m.type == "tsumo" && m.actor == 1 && m.pai == TileOf("4p")) {
            offered = true;
            EXPECT_NE(Offer(m, "hora"), nullptr);
            EXPECT_NE(Offer(m, "reach"), nullptr);
            EXPECT_NE(Offer(m, "dahai"), nullptr);
        }
    EXPECT_TRUE(offered);
    TearDown();
    log.text.clear();
    log.writer = MjaiWriter(-1);
    bot.reset();
    SetUp();

    // Ten terminal and honour kinds on the bot's first draw: it declares the draw.
    StartDeal({0, {"258m369s567z258p47p", "19m19p19s1234z567m", "147m258s369s1234z", "147m258s369s1234z"}, "6p", ""});
    SeatBot(1, {"prefer", "ryukyoku", "0"});
    ASSERT_TRUE(PlayUntil(DealEnded, 20000));
    EXPECT_EQ(sceneNumber, SCENE_DRAWN_DEAL);
    EXPECT_EQ(drawResult.drawKind, static_cast<int32_t>(DrawKind::NineTerminals));
    EXPECT_EQ(drawResult.declarer, 1);
    EXPECT_FALSE(bot->FellBack()) << bot->FallbackReason();
    ASSERT_TRUE(PlayUntil([this] { return log.text.find("end_kyoku") != std::string::npos; }, 20000));
    EXPECT_NE(log.text.find("\"type\":\"ryukyoku\",\"actor\":1,\"reason\":\"kyushukyuhai\""), std::string::npos) << log.text;
}

// --- Whole games ---------------------------------------------------------

struct GameEnd {
    std::array<int32_t, 4> scores{};
    std::string record;
};

GameEnd EndOfGame() {
    GameEnd e;
    for (int s = 0; s < 4; ++s) e.scores[s] = seatState[s].score;
    const char* names[4] = {nullptr, nullptr, nullptr, nullptr};
    e.record = GameLogJson(names);
    return e;
}

TEST(WholeGameTest, TheKeyboardPlaysAGameFromTheTitleBackToItAndTheSessionReplaysTheSame) {
    constexpr uint32_t kSeed = 20240607;
    constexpr int kFrameLimit = 40000;  // ten times what the game takes
    const std::string path =
        (std::filesystem::temp_directory_path() / ("mahjong-session-" + std::to_string(::getpid()) + ".rec")).string();
    GameEnd played;
    {
        AppHarness h;
        ASSERT_EQ(0, h.Start(kSeed));
        ShortGameRules();
        h.StartRecording();
        KeyboardPlayer player;
        bool ranked = false, barChecked = false;
        int frames = 0;
        for (; h.running() && frames < kFrameLimit && !(ranked && sceneNumber == SCENE_TITLE); ++frames) {
            player.Act(h.input());
            h.Step();
            ranked |= sceneNumber == SCENE_RANKING;
            if (sceneNumber == SCENE_DEAL_START && !barChecked) {
                barChecked = true;
                const ActionBar want = BarLayout();
                for (int b = 0; b < kButtonCount; ++b) {
                    EXPECT_EQ(actionBar.x[b], want.x[b]) << "button " << b;
                    EXPECT_EQ(actionBar.width[b], want.width[b]) << "button " << b;
                }
                EXPECT_EQ(actionBar.y, want.y);
                EXPECT_EQ(actionBar.height, want.height);
            }
        }
        ASSERT_TRUE(ranked) << "no end of the game within " << frames << " frames; scene " << sceneNumber;
        ASSERT_EQ(sceneNumber, SCENE_TITLE) << "after " << frames << " frames";
        EXPECT_TRUE(barChecked);
        // East only: at least the four deals of the round were played.
        EXPECT_GE(flowState.dealsPlayed, 4);
        EXPECT_EQ(tableState.roundIndex, 0);
        int32_t total = tableState.riichiSticks * 1000;
        for (int s = 0; s < 4; ++s) {
            total += seatState[s].score;
            int32_t above = 0;
            for (int o = 0; o < 4; ++o) above += seatState[o].score > seatState[s].score;
            EXPECT_EQ(flowState.finalRank[s], above) << "seat " << s;
        }
        EXPECT_EQ(total, 100000);
        played = EndOfGame();
        EXPECT_NE(played.record.find("\"log\""), std::string::npos);
        ASSERT_TRUE(SaveRecording(path, kSeed, h.recorded()));
    }
    uint32_t seed = 0;
    std::vector<plat::RawInput> frames;
    ASSERT_TRUE(LoadRecording(path, &seed, &frames));
    std::filesystem::remove(path);
    EXPECT_EQ(seed, kSeed);
    // Replayed without drawing: the same game either way.
    AppHarness h;
    ASSERT_EQ(0, h.StartWithoutDrawing(seed));
    ShortGameRules();
    EXPECT_TRUE(h.Replay(frames));
    EXPECT_EQ(sceneNumber, SCENE_TITLE);
    const GameEnd replayed = EndOfGame();
    EXPECT_EQ(replayed.scores, played.scores);
    EXPECT_EQ(replayed.record, played.record);
}

// A closed terminal (SIGHUP) in the middle of a first run's game ends it as
// closing the window does: the record of the deals played and a new
// Option.dat are on the disk. In a child, as the signal is real.
TEST(WholeGameTest, AHangUpMidGameKeepsTheRecordAndTheSettings) {
    enum Fault { kNone, kNoDealEnded, kStillRunning, kNoRecord, kNoSettings };
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        Fault fault = kNone;
        {
            AppHarness h;
            if (h.OptionFileExists() || h.Start(20240607) != 0) _exit(100);
            ShortGameRules();
            KeyboardPlayer player;
            for (int frames = 0; h.running() && frames < 20000 && GameLogFinishedDealCount() == 0; ++frames) {
                player.Act(h.input());
                h.Step();
            }
            if (GameLogFinishedDealCount() == 0) _exit(kNoDealEnded);
            kill(getpid(), SIGHUP);
            h.Step(4);
            if (h.running()) _exit(kStillRunning);
            std::string record;
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(h.dir() + "/logs", ec)) {
                std::ifstream in(e.path());
                record.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
            if (record.find("\"log\":[[") == std::string::npos) fault = kNoRecord;
            else if (h.ReadOptionFile().size() != kOptionFileSize) fault = kNoSettings;
        }
        _exit(fault);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(kNone, WEXITSTATUS(status)) << "1 no deal ended, 2 still running, 3 no record, 4 no Option.dat";
}

// The same game with the mouse alone: clicks on the title item, the cards,
// a face-down wind, the drawn tile, the bar's win button (a right click
// opens the bar in the player's own turn and passes a prompt), and
// anywhere to confirm.
class MousePlayer : Alternating {
public:
    void Act(plat::RawInput& in) {
        if (!Ready(in)) return;
        uint32_t button = MOUSE_LEFT;
        int x = 400, y = 300;
        const bool win = actionBar.enabled[kButtonWin] != 0;
        auto onWinButton = [&] {
            x = actionBar.x[kButtonWin] + 5;
            y = actionBar.y + 5;
        };
        switch (sceneNumber) {
        case SCENE_TITLE:
            x = titleState.items[0].x + 10;
            y = titleState.items[0].y + 10;
            break;
        case SCENE_SELECTION: {
            const SelectionState& s = selectionState;
            int card = 0;
            while (card < 3 && s.selected[card]) ++card;
            x = s.cardX[card] + 64;
            y = s.cardY + 64;
            break;
        }
        case SCENE_SEAT_DRAW:
            for (const SeatDrawTile& t : seatDrawTile)
                if (!t.faceUp) {
                    x = t.x + 5;
                    y = t.y + 10;
                }
            break;
        case SCENE_RETURN_TO_TITLE: Skip(); return;
        case SCENE_PROMPT:
            if (win) onWinButton();
            else button = MOUSE_RIGHT;
            break;
        case SCENE_DISCARD: {
            if (tableState.turnSeat != 0) return;
            if (win && !actionBar.open) {
                button = MOUSE_RIGHT;
            } else if (win) {
                onWinButton();
            } else {
                int last = 0;
                for (int i = 0; i < 15; ++i)
                    if (tehai[0].tile[i]) last = i;
                x = tehai[0].x[last] + 5;
                y = tehai[0].y[last] + 10;
            }
            break;
        }
        default: break;
        }
        in.pointerX = x;
        in.pointerY = y;
        in.mouseButtons = button;
    }

};

// And with the game controller alone: A (Z) to confirm and discard, the
// d-pad on the selection, B (X) to open the bar in the player's own turn or
// to pass a prompt, the d-pad to reach the win button on the open bar.
class PadPlayer : Alternating {
public:
    void Act(plat::RawInput& in) {
        if (!Ready(in)) return;
        const bool win = actionBar.enabled[kButtonWin] != 0;
        auto toWinButton = [&] {
            if (!actionBar.open) return PAD_X;
            if (tableCursors.bar < kButtonWin) return PAD_RIGHT;
            if (tableCursors.bar > kButtonWin) return PAD_LEFT;
            return PAD_Z;
        };
        switch (sceneNumber) {
        case SCENE_SELECTION: {
            const SelectionState& s = selectionState;
            in.padBits = s.cursor >= 0 && s.cursor < 4 && s.selected[s.cursor] ? PAD_RIGHT : PAD_Z;
            break;
        }
        case SCENE_RETURN_TO_TITLE: Skip(); break;
        case SCENE_PROMPT: in.padBits = win ? toWinButton() : PAD_X; break;
        case SCENE_DISCARD:
            if (tableState.turnSeat == 0 && win) in.padBits = toWinButton();
            else in.padBits = PAD_Z;
            break;
        default: in.padBits = PAD_Z; break;
        }
    }

};

// A whole game from the title back to it by one device alone.
template <class Player>
void PlayAWholeGame() {
    AppHarness h;
    ASSERT_EQ(0, h.Start(20240611));
    ShortGameRules();
    Player player;
    bool ranked = false;
    int frames = 0;
    for (; h.running() && frames < 40000 && !(ranked && sceneNumber == SCENE_TITLE); ++frames) {
        player.Act(h.input());
        h.Step();
        ranked |= sceneNumber == SCENE_RANKING;
    }
    ASSERT_TRUE(ranked) << "no end of the game within " << frames << " frames; scene " << sceneNumber;
    EXPECT_EQ(sceneNumber, SCENE_TITLE);
    EXPECT_GE(flowState.dealsPlayed, 4);
}

// Enter where Z would do, the arrows, F2 and Esc, sent as the keyboard
// sends them: Enter confirms on every screen, the seat draw and the table
// included.
class EnterPlayer : Alternating {
public:
    explicit EnterPlayer(AppHarness& h) : h_(h) {}
    void Act(plat::RawInput& in) {
        if (!Ready(in)) return;
        const bool win = actionBar.enabled[kButtonWin] != 0;
        int key = KEY_RETURN;
        switch (sceneNumber) {
        case SCENE_SELECTION: {
            const SelectionState& s = selectionState;
            if (s.cursor >= 0 && s.cursor < 4 && s.selected[s.cursor]) key = kKeyRight;
            break;
        }
        case SCENE_RETURN_TO_TITLE: Skip(); return;
        case SCENE_PROMPT: key = win ? KEY_F1 + kButtonWin : KEY_ESCAPE; break;
        case SCENE_DISCARD:
            if (tableState.turnSeat == 0 && win) key = KEY_F1 + kButtonWin;
            break;
        default: break;
        }
        h_.PushKey(key, true);
        h_.PushKey(key, false);
    }

private:
    static constexpr int kKeyRight = 205;
    AppHarness& h_;
};

TEST(WholeGameTest, EnterAndTheArrowsThroughTheKeyboardPlayAGame) {
    AppHarness h;
    ASSERT_EQ(0, h.Start(20240611));
    ShortGameRules();
    h.UseDevices(true);
    EnterPlayer player(h);
    bool ranked = false, seatDrawn = false;
    int frames = 0;
    for (; h.running() && frames < 40000 && !(ranked && sceneNumber == SCENE_TITLE); ++frames) {
        player.Act(h.input());
        h.Step();
        ranked |= sceneNumber == SCENE_RANKING;
        seatDrawn |= sceneNumber == SCENE_DEAL_START;
    }
    EXPECT_TRUE(seatDrawn) << "stuck in scene " << sceneNumber;
    ASSERT_TRUE(ranked) << "no end of the game within " << frames << " frames; scene " << sceneNumber;
    EXPECT_GE(flowState.dealsPlayed, 4);
}

TEST(WholeGameTest, TheMouseAlonePlaysAGame) { PlayAWholeGame<MousePlayer>(); }
TEST(WholeGameTest, TheControllerAlonePlaysAGame) { PlayAWholeGame<PadPlayer>(); }


}  // namespace

// --- The toggles ---------------------------------------------------------

// Each toggle answers in the player's stead where it applies and nowhere
// else: the deal either reaches what the toggle does with no input from
// the player, or stands still where the player must answer.
TEST_F(DealTest, TogglesAnswerWhereTheyApplyAndWaitWhereTheyMustNot) {
    enum Stop { kWon, kTsumoWon, kPassedToOwnTurn, kStillPrompted, kStillOwnTurn, kThreeDrawsThrown };
    const struct {
        const char* name;
        int toggle;
        DealTiles tiles;
        SeatPlan dealerPlan;   // seat 3's, when it deals
        std::vector<HumanStep> human;
        Stop stop;
    } cases[] = {
        {"自動和了 takes a ron", kToggleAutoWin, {3, {"123m456p789s555z4s", JUNK, JUNK, JUNK "4s"}}, {"4s"}, {}, kWon},
        {"自動和了 takes a tsumo", kToggleAutoWin, {3, {"123m456p789s555z4s", JUNK, JUNK, JUNK "6z"}, "4s"}, {"6z"}, {},
         kTsumoWon},
        {"自動和了 leaves the nine terminals' draw to the player", kToggleAutoWin,
         {0, {"19m19p19s12345z258m", JUNK, JUNK, JUNK}}, {}, {}, kStillOwnTurn},
        {"鳴きなし passes a pon", kToggleNoCalls, {3, {"147m258p369s11z23z", "258m147p369s234z6z", "258m147p369s234z6z", JUNK "1z"}}, {"1z"}, {},
         kPassedToOwnTurn},
        {"鳴きなし leaves a ron offered with the pon to the player", kToggleNoCalls,
         {3, {"123m456p789s11z44s", "258m147p369s234z6z", JUNK, "258m147p369s1z4567z"}}, {"1z"}, {}, kStillPrompted},
        {"ツモ切り throws every draw", kToggleTsumogiri, {0, {JUNK "6z", JUNK, JUNK, JUNK}}, {}, {},
         kThreeDrawsThrown},
        {"ツモ切り waits after a pon, which draws nothing", kToggleTsumogiri,
         {3, {"147m258p369s11z23z", "258m147p369s234z6z", "258m147p369s234z6z", JUNK "1z"}}, {"1z"}, {{kAtPrompt, F(3)}}, kStillOwnTurn},
        {"ツモ切り waits when a kan is offered", kToggleTsumogiri, {0, {"1111m258p369s1234z", "258m147p369s1234z", "258m147p369s1234z", "258m147p369s1234z"}}, {}, {},
         kStillOwnTurn},
        {"ツモ切り waits when a tsumo is offered", kToggleTsumogiri,
         {3, {"123m456p789s555z4s", JUNK, JUNK, JUNK "6z"}, "4s"}, {"6z"}, {}, kStillOwnTurn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartDeal(c.tiles);
        if (c.tiles.dealer == 3) Plan(3, c.dealerPlan);
        script.assign(c.human.begin(), c.human.end());
        handsOff = c.human.empty();
        ASSERT_EQ(0, tableToggles.on[c.toggle]) << "a new deal starts with every toggle as the game left it: off here";
        tableToggles.on[c.toggle] = 1;
        switch (c.stop) {
        case kWon:
        case kTsumoWon:
            ASSERT_TRUE(PlayUntil(DealEnded, 600)) << "scene " << sceneNumber;
            EXPECT_EQ(SCENE_WIN, sceneNumber);
            EXPECT_EQ(0, winResult.winner);
            EXPECT_EQ(c.stop == kTsumoWon ? 0 : 3, winResult.payer);
            break;
        case kPassedToOwnTurn:
            ASSERT_TRUE(PlayUntil(OwnTurn, 600)) << "scene " << sceneNumber;
            EXPECT_EQ(1, entries[SCENE_PROMPT]);
            EXPECT_EQ(0, seatState[0].hasCalled);
            break;
        case kStillPrompted:
        case kStillOwnTurn: {
            ASSERT_TRUE(PlayUntil(c.stop == kStillPrompted ? Prompted : OwnTurn, 600)) << "scene " << sceneNumber;
            handsOff = true;
            const int river = kawa[0].count;
            PlayUntil([] { return false; }, 300);
            EXPECT_EQ(c.stop == kStillPrompted ? SCENE_PROMPT : SCENE_DISCARD, sceneNumber);
            EXPECT_EQ(river, kawa[0].count);
            break;
        }
        case kThreeDrawsThrown:
            ASSERT_TRUE(PlayUntil([] { return kawa[0].count == 3; }, 2000)) << "scene " << sceneNumber;
            for (int i = 0; i < 3; ++i) EXPECT_EQ(1, riverMarks.tsumogiri[0][i]) << "discard " << i;
            break;
        }
        handsOff = false;
        tableToggles = TableToggles{};
    }
}

// A, S and D (the pad's Y and shoulders) and the buttons beside the bar
// switch the toggles during a deal, and the end of the game switches them
// off; out of a deal the keys do nothing.
TEST_F(DealTest, TogglesSwitchByKeyPadAndButtonAndGoOffWithTheGame) {
    tableToggles = TableToggles{};
    Tap(Pad(PAD_A));  // on the title
    EXPECT_EQ(0, tableToggles.on[kToggleAutoWin]);
    StartDeal({0, {JUNK "6z", JUNK, JUNK, JUNK}});
    handsOff = true;
    ASSERT_TRUE(PlayUntil(OwnTurn));
    Tap(Pad(PAD_A));
    Tap(Pad(PAD_S));
    Tap(Pad(PAD_D));
    EXPECT_EQ(1, tableToggles.on[kToggleAutoWin]);
    EXPECT_EQ(1, tableToggles.on[kToggleNoCalls]);
    EXPECT_EQ(1, tableToggles.on[kToggleTsumogiri]);
    const ToggleBox& b = kToggleBoxes[kToggleNoCalls];
    h.input().pointerX = b.x + b.w / 2;
    h.input().pointerY = b.y + b.h / 2;
    Release();
    h.input().mouseButtons = MOUSE_LEFT;
    Frame();
    Release();
    Frame();
    EXPECT_EQ(0, tableToggles.on[kToggleNoCalls]);
    preferencesRecord.ShowToggleButtons = 0;  // hidden buttons take no clicks; the keys still work
    h.input().mouseButtons = MOUSE_LEFT;
    Frame();
    Release();
    Frame();
    EXPECT_EQ(0, tableToggles.on[kToggleNoCalls]);
    SetDefaultPreferences(preferencesRecord);
    AnnounceGameEnd();
    for (int t = 0; t < kToggleCount; ++t) EXPECT_EQ(0, tableToggles.on[t]) << kToggleLabels[t];
    handsOff = false;
}


#undef JUNK
