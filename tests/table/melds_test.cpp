// Melds: the call and kan tests, carrying out chi, pon and open kan, the
// kans from the hand with their replacement draw and the robbing check.
#include "table/melds.h"

#include <string>
#include <vector>

#include "records/flow_state.h"
#include "rules/yaku.h"
#include "rules_fixture.h"
#include "table/deal_context.h"
#include "table/events.h"
#include "table/human.h"
#include "table/players.h"
#include "table/table_ops.h"
#include "rules/seat_question.h"

namespace {

struct Spoken {
    int event, value1, value2, value3;
};

// A computer seat that declines everything and keeps what it was told to say.
class RecordingPlayer : public DealPlayer {
public:
    std::vector<Spoken> spoken;
    void SetSeat(int) override {}
    void Speak(int, int event, int v1, int v2, int v3) override { spoken.push_back({event, v1, v2, v3}); }
    void StartDeal() override {}
    int SelectSutehai() override { return 0; }
    bool DecideChi(int, int* option) override { return *option = 0, false; }
    bool DecidePon(int) override { return false; }
    bool DecideMinkan(int) override { return false; }
    bool DecideKan(int* candidate) override { return *candidate = 0, false; }
    bool DecideReach(int* candidate) override { return *candidate = 0, false; }
};

bool balloonHeld = false;
int playerKanCalls = 0;

int32_t Tile(const std::string& mpsz) { return Tiles(mpsz).at(0); }

std::string HandOf(int seat) {
    const Tehai& h = tehai[seat];
    return MpszTiles(std::vector<int32_t>(h.tile, h.tile + h.count));
}

// The seat's meld tiles in layout order: "^" lies sideways, "_" face down.
std::string Layout(int seat) {
    const FuuroView& f = fuuroView[seat];
    std::string out;
    for (int i = 0; i < f.count; ++i) {
        if (i) out += ' ';
        out += MpszTile(f.tile[i]);
        if (f.orientation[i] == seat + 1) out += '^';
        if (!f.faceUp[i]) out += '_';
    }
    return out;
}

// "openState setKind tiles" of a Mentsu record.
std::string MentsuOf(int seat, int meld) {
    const Mentsu& m = mentsuList[seat][meld];
    return std::to_string(m.openState) + ' ' + std::to_string(m.setKind) + ' ' +
           MpszTiles({m.tile[0], m.tile[1], m.tile[2]});
}

class MeldsTest : public ::testing::Test {
protected:
    RecordingPlayer players[4];

    void SetUp() override {
        ResetTableState();
        ResetFlowRecords();
        SetDefaultOptions(optionRecord);
        InitYakuTable(optionRecord);
        ResetRulesContext(dealContext);
        tableEvents = TableEvents{};
        humanInput = HumanInput{};
        balloonHeld = false;
        playerKanCalls = 0;
        tableEvents.balloonUp = [] { return balloonHeld; };
        tableEvents.playerCall = [](PlayerCall c) { playerKanCalls += c == kCallKan; };
        // A live wall of 136 - 14 tiles and a dead wall whose replacement
        // tiles are 9s and indicators 1z.
        for (int i = 0; i < 136; ++i) Yama[i] = YamaEntry{Tile("2z"), uint8_t(i < 14)};
        RecountWall();
        for (int k = 0; k < 14; ++k) Wanpai[k].tile = k < 4 ? Tile("9s") : Tile("1z");
        Wanpai[4].shown = 1;
        for (int s = 0; s < 4; ++s) {
            seatState[s].score = 25000;
            seatState[s].seatWind = s;
            seatState[s].opponentIndex = s;
            dealPlayers[s] = s ? &players[s] : nullptr;
            players[s].spoken.clear();
        }
    }
    void TearDown() override {
        for (DealPlayer*& p : dealPlayers) p = nullptr;
        tableEvents = TableEvents{};
    }

    static void Give(int seat, const std::string& mpsz) {
        for (int32_t t : Tiles(mpsz)) AddTehaiPai(seat, t);
    }
    static void Discarded(int seat, const std::string& tile) {
        AddKawaPai(seat, Tile(tile), false);
        tableState.lastDiscard = Tile(tile);
        tableState.lastDiscarder = seat;
    }
    // kind as the claims number it: 2 pon, 3 open kan, 4 chi.
    static void Call(int caller, int discarder, int kind, const std::string& tile) {
        Discarded(discarder, tile);
        ExecuteCall(caller, discarder, static_cast<Claim>(kind));
    }
    static void EmptyWall() {
        for (YamaEntry& e : Yama) e.taken = 1;
        RecountWall();
    }
    // The turn seat's kan from the hand, as scene 5 or 14 leaves it.
    static void StartKan(int seat, int candidate) {
        tableState.turnSeat = seat;
        turnLists.kanChosen = candidate;
        flowState.state = flowState.counter = 0;
        flowState.promptFirstFrame = 1;
        sceneNumber = SCENE_KAN;
    }
    // Steps scene 15 until it moves on; the frames it took.
    static int RunKan() {
        int frames = 0;
        while (sceneNumber == SCENE_KAN && frames < 200) {
            KanStep();
            ++frames;
        }
        return frames;
    }
};

TEST_F(MeldsTest, PonAndOpenKanNeedTheTilesAndATileLeftInTheWall) {
    struct Case {
        const char* hand;
        const char* tile;
        bool wallEmpty, pon, kan;
    } cases[] = {
        {"55m19p", "5m", false, true, false},
        {"50m19p", "0m", false, true, false},  // kinds count, red or not
        {"550m1p", "5m", false, true, true},
        {"5m19p", "5m", false, false, false},
        {"555m1p", "5m", true, false, false},  // the last discard offers ron only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        SetUp();
        Give(1, c.hand);
        if (c.wallEmpty) EmptyWall();
        EXPECT_EQ(CanPon(1, Tile(c.tile)), c.pon);
        EXPECT_EQ(CanMinkan(1, Tile(c.tile)), c.kan);
    }
}

TEST_F(MeldsTest, ChiOptionsComeInOrderAndAlwaysUseTheRedFive) {
    struct Case {
        const char* hand;
        const char* tile;
        bool wallEmpty;
        const char* options;  // "lower higher called" per option
    } cases[] = {
        {"2356m0m", "4m", false, "234m 304m 064m"},
        {"23p", "1p", false, "231p"},
        {"78s", "9s", false, "789s"},
        {"3m0m6m", "4m", false, "304m 064m"},
        {"9m2p", "1p", false, ""},  // 9m and 2p never join across the suits
        {"8m1p", "9m", false, ""},
        {"12z", "3z", false, ""},  // honours make no run
        {"23m", "1m", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " + " + c.tile);
        SetUp();
        Give(1, c.hand);
        if (c.wallEmpty) EmptyWall();
        const bool any = FindChiOptions(1, Tile(c.tile));
        std::string options;
        for (int i = 0; i < turnLists.chiCount; ++i) {
            if (i) options += ' ';
            const int32_t* o = turnLists.chiOption[i];
            options += MpszTiles({o[0], o[1], o[2]});
        }
        EXPECT_EQ(options, c.options);
        EXPECT_EQ(any, *c.options != '\0');
    }
}

TEST_F(MeldsTest, CallDirectionAndThreeTileOrder) {
    struct Case {
        int caller, discarder, direction;
    } cases[] = {
        {0, 2, 1}, {0, 3, 2}, {0, 1, 3}, {1, 3, 1}, {1, 0, 2}, {1, 2, 3}, {3, 2, 2}, {3, 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCallDirection(c.caller, c.discarder), c.direction) << c.caller << " from " << c.discarder;

    int32_t tiles[3] = {Tile("6m"), Tile("0m"), Tile("4m")};
    SortThreePai(tiles, 0x3f);  // the red five sorts as a five
    EXPECT_EQ(MpszTiles({tiles[0], tiles[1], tiles[2]}), "406m");
}

TEST_F(MeldsTest, RedFivesGoIntoTheMeldFirstAndTheRecordKeepsThem) {
    struct Case {
        const char* hand;
        int discarder, kind;
        const char* tile;
        int chiOption;
        const char* handAfter;
        const char* mentsu;
        const char* layout;
    } cases[] = {
        // Pon from the left: h1 (red), h2, then the called tile.
        {"550m19p", 3, 2, "5m", 0, "5m19p", "2 2 505m", "0m 5m 5m^"},
        {"55m19p", 3, 2, "0m", 0, "19p", "2 2 055m", "5m 5m 0m^"},
        // Open kan from the right: the called tile first.
        {"500m1p", 1, 3, "5m", 0, "1p9s", "2 3 500m", "5m^ 0m 0m 5m"},
        // Chi of 4m with 3m, 5m, 0m, 6m: the chosen option holds the red five;
        // the higher hand tile is laid out first.
        {"350m6m", 3, 4, "4m", 0, "56m", "2 1 340m", "0m 3m 4m^"},
        {"350m6m", 3, 4, "4m", 1, "35m", "2 1 406m", "6m 0m 4m^"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " + " + c.tile);
        SetUp();
        Give(0, c.hand);
        if (c.kind == 4) {
            ASSERT_TRUE(FindChiOptions(0, Tile(c.tile)));
            turnLists.chiChosen[0] = turnLists.chiOption[c.chiOption][0];
            turnLists.chiChosen[1] = turnLists.chiOption[c.chiOption][1];
        }
        Call(0, c.discarder, c.kind, c.tile);
        EXPECT_EQ(HandOf(0), c.handAfter);  // an open kan has drawn its replacement 9s
        EXPECT_EQ(MentsuOf(0, 0), c.mentsu);
        EXPECT_EQ(Layout(0), c.layout);
        EXPECT_EQ(fuuroView[0].meldCount, 1);
        for (int i = 0; i < fuuroView[0].count; ++i) EXPECT_EQ(fuuroView[0].meldType[i], c.kind == 4 ? 1 : c.kind);
    }
}

TEST_F(MeldsTest, ACallTakesTheRiverTileEndsTheGoAroundAndPassesTheTurn) {
    Give(2, "77p19m");
    Discarded(1, "1z");
    Discarded(1, "7p");
    seatState[3].isRiichi = seatState[3].isIppatsu = 1;
    seatState[0].isIppatsu = 1;
    ExecuteCall(2, 1, Claim::Pon);

    EXPECT_EQ(kawa[1].tile[1], 0);
    EXPECT_EQ(kawa[1].count, 2);  // the called discard still counts
    EXPECT_EQ(kawa[1].tile[0], Tile("1z"));
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(seatState[s].hasDiscarded, 1) << s;
        EXPECT_EQ(seatState[s].isIppatsu, 0) << s;
    }
    EXPECT_EQ(seatState[2].hasCalled, 1);
    EXPECT_EQ(seatState[1].hasCalled, 0);
    EXPECT_EQ(flowState.portraitShift[2], 2 * tileMetrics.W);
    EXPECT_EQ(sceneNumber, SCENE_DISCARD);
    EXPECT_EQ(kanCount[2], 0);

    // The discarder's next discard fills the gap.
    Give(1, "3s");
    DiscardPai(1, 0, false);
    EXPECT_EQ(kawa[1].tile[1], Tile("3s"));
    EXPECT_EQ(GetEmptyKawaPos(1), 2);
}

TEST_F(MeldsTest, PonLayoutOfTheHumanPlayerByDirection) {
    const int W = tileMetrics.W, L = tileMetrics.L;
    const int up = 500, side = 500 - W + L;
    struct Case {
        int discarder;
        const char* layout;
        int x[3], y[3];
    } cases[] = {
        {3, "3p 3p 3p^", {640, 640 - W, 640 - 2 * W - L + W}, {up, up, side}},  // from the left
        {1, "3p^ 3p 3p", {640, 640 - W, 640 - 2 * W}, {side, up, up}},          // from the right
        {2, "3p 3p^ 3p", {640, 640 - L, 640 - L - W}, {up, side, up}},          // from opposite
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.discarder);
        SetUp();
        Give(0, "33p19m");
        Call(0, c.discarder, 2, "3p");
        EXPECT_EQ(Layout(0), c.layout);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fuuroView[0].x[i], c.x[i]) << i;
            EXPECT_EQ(fuuroView[0].y[i], c.y[i]) << i;
            EXPECT_EQ(fuuroView[0].width[i], fuuroView[0].orientation[i] == 1 ? L : W) << i;
        }
        EXPECT_EQ(flowState.portraitShift[0], 0);  // the player has no small portrait
    }
}

TEST_F(MeldsTest, ResponsibilityForTheLastDragonOrWindAndForTheFourthKan) {
    struct Case {
        const char* name;
        std::vector<std::pair<TestMeld, const char*>> before;
        const char* hand;
        const char* tile;
        int kind;
        bool pao, suuKantsuPao;
        bool responsible;
        int spokenFlag;  // the discarder's event 5 tells the dragon and wind case only
    } cases[] = {
        {"third dragon by pon", {{kPon, "555z"}, {kPon, "666z"}}, "77z1s", "7z", 2, true, true, true, 1},
        {"third dragon by kan", {{kPon, "555z"}, {kPon, "666z"}}, "777z1s", "7z", 3, true, true, true, 1},
        {"a concealed kan counts", {{kPon, "555z"}, {kAnkan, "666z"}}, "77z1s", "7z", 2, true, true, true, 1},
        {"second dragon", {{kPon, "555z"}}, "77z1s", "7z", 2, true, true, false, 0},
        {"Pao off", {{kPon, "555z"}, {kPon, "666z"}}, "77z1s", "7z", 2, false, true, false, 0},
        {"fourth wind", {{kPon, "111z"}, {kPon, "222z"}, {kPon, "333z"}}, "44z1s", "4z", 2, true, true, true, 1},
        {"third wind", {{kPon, "111z"}, {kPon, "222z"}}, "44z1s", "4z", 2, true, true, false, 0},
        {"fourth kan", {{kAnkan, "1111m"}, {kAnkan, "2222m"}, {kMinkan, "3333m"}}, "999p1s", "9p", 3, false, true,
         true, 0},
        {"fourth kan, SuuKantsuPao off", {{kAnkan, "1111m"}, {kAnkan, "2222m"}, {kMinkan, "3333m"}}, "999p1s", "9p",
         3, true, false, false, 0},
        {"third kan", {{kAnkan, "1111m"}, {kAnkan, "2222m"}}, "999p1s", "9p", 3, true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        optionRecord.Pao = c.pao;
        optionRecord.SuuKantsuPao = c.suuKantsuPao;
        for (const auto& [type, tiles] : c.before) AddMeld(type, tiles, 1);
        Give(1, c.hand);
        Call(1, 3, c.kind, c.tile);
        for (int w = 0; w < 4; ++w)
            for (int p = 0; p < 4; ++p) EXPECT_EQ(paoFlag[w][p], c.responsible && w == 1 && p == 3) << w << p;
        ASSERT_EQ(players[3].spoken.size(), 1u);
        const Spoken& e = players[3].spoken[0];
        EXPECT_EQ(e.event, kEventCalledFrom);
        EXPECT_EQ(e.value1, 1);
        EXPECT_EQ(e.value2, Tile(c.tile));
        EXPECT_EQ(e.value3, c.spokenFlag);
    }
}

TEST_F(MeldsTest, TheCallSceneWaitsForTheBalloonsThenCallsOnce) {
    struct Case {
        Claim kind;
        bool kanPao;
        uint32_t scene;
        ReplacementSource rinshanSource;
    } cases[] = {
        {Claim::Pon, true, SCENE_DISCARD, ReplacementSource::None},
        {Claim::OpenKan, true, SCENE_AFTER_DRAW, ReplacementAfterOpenKan(1)},  // the replacement tile fed by seat 1
        {Claim::OpenKan, false, SCENE_AFTER_DRAW, ReplacementSource::OwnKan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.kanPao);
        SetUp();
        optionRecord.KanPao = c.kanPao;
        optionRecord.HideExtraBalloons = 1;  // the discarder stays quiet
        Give(2, "777s19m");
        Discarded(1, "7s");
        turnLists.callSeat = 2;
        turnLists.callFrom = 1;
        turnLists.callKind = c.kind;
        tableState.turnSeat = 2;
        tableState.frameCounter = 7;
        actionBar.enabled[kButtonPon] = actionBar.enabled[kButtonChi] = 1;
        sceneNumber = SCENE_CALL;
        const int liveWall = GetYamaRestCount();

        balloonHeld = true;
        CallStep();
        EXPECT_EQ(sceneNumber, SCENE_CALL);
        EXPECT_EQ(kawa[1].tile[0], Tile("7s"));
        EXPECT_EQ(tableState.frameCounter, 0);
        EXPECT_EQ(actionBar.enabled[kButtonPon] + actionBar.enabled[kButtonChi], 0);
        EXPECT_EQ(flowState.speakingSeat[2], 1);

        balloonHeld = false;
        CallStep();
        EXPECT_EQ(sceneNumber, c.scene);
        EXPECT_EQ(tableState.turnSeat, 2);
        EXPECT_EQ(fuuroView[2].meldCount, 1);
        EXPECT_EQ(tableState.rinshanSource, c.rinshanSource);
        const bool kan = c.kind == Claim::OpenKan;
        EXPECT_EQ(kanCount[2], kan ? 1 : 0);
        EXPECT_EQ(Wanpai[0].taken, kan);
        EXPECT_EQ(Wanpai[6].shown, kan);  // a kan dora indicator turns over
        EXPECT_EQ(GetYamaRestCount(), liveWall - (kan ? 1 : 0));
        EXPECT_EQ(flowState.portraitShift[2], (kan ? 3 : 2) * tileMetrics.W);
        EXPECT_TRUE(players[1].spoken.empty());
    }
}

TEST_F(MeldsTest, KanCandidatesInAndOutOfRiichi) {
    struct Case {
        const char* hand;  // the last tile is the one just drawn
        bool riichi;
        bool ponOf3p;      // a pon of 3p laid out, its sideways tile in slot 2
        bool wallEmpty;
        const char* candidates;
    } cases[] = {
        {"1111m234p567s789s5z", false, false, false, "1m:99"},
        {"1111m234p567s789s5z", true, false, false, ""},  // four held from before the riichi
        {"111m234p567s789s5z1m", true, false, false, "1m:99"},  // waits 5z before and after
        {"11123m456p789s55z1m", true, false, false, ""},  // waits 1m 4m 5z would lose 1m and 5z
        {"555m234p567s789s1z0m", true, false, false, "0m:99"},
        {"5550m234p567s789s1z", false, false, false, "5m:99"},
        {"1111m2222p3p5s", false, true, false, "1m:99 2p:99 3p:2"},
        {"1111m234p567s789s5z", false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        SetUp();
        if (c.ponOf3p) {
            for (int i = 0; i < 3; ++i) AddFuuroPai(0, Tile("3p"), kMeldPon, 0, i == 2, true);
            AddMeld(kPon, "333p", 0);
        }
        Give(0, c.hand);
        seatState[0].isRiichi = c.riichi;
        if (c.wallEmpty) EmptyWall();
        const int n = FindKanCandidates(0);
        std::string got;
        for (int i = 0; i < n; ++i) {
            if (i) got += ' ';
            got += MpszTile(turnLists.kanTile[i]) + ':' + std::to_string(turnLists.kanRef[i]);
        }
        EXPECT_EQ(got, c.candidates);
        EXPECT_EQ(turnLists.kanCount, n);
    }
}

TEST_F(MeldsTest, AnAddedKanTileLiesOnTheCalledTileOfItsPon) {
    const int W = tileMetrics.W;
    struct Case {
        int seat, dx, dy;  // towards the table's centre
    } cases[] = {{0, 0, -W}, {1, -W, 0}, {2, 0, W}, {3, W, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        SetUp();
        const int left = (c.seat + 3) % 4;
        Give(c.seat, "33p77s1m");
        Call(c.seat, left, 2, "3p");
        Call(c.seat, left, 2, "7s");
        FuuroView before = fuuroView[c.seat];
        InsertKakanPai(c.seat, Tile("3p"));
        const FuuroView& f = fuuroView[c.seat];
        EXPECT_EQ(Layout(c.seat), "3p 3p 3p^ 3p^ 7s 7s 7s^");
        EXPECT_EQ(f.count, 7);
        EXPECT_EQ(f.x[3], before.x[2] + c.dx);
        EXPECT_EQ(f.y[3], before.y[2] + c.dy);
        EXPECT_EQ(f.width[3], tileMetrics.L);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(f.meldType[i], kMeldOpenKan) << i;
            EXPECT_EQ(f.meldNo[i], 0) << i;
        }
        for (int i = 4; i < 7; ++i) {  // the next meld moved up a slot, where it lay
            EXPECT_EQ(f.x[i], before.x[i - 1]) << i;
            EXPECT_EQ(f.y[i], before.y[i - 1]) << i;
            EXPECT_EQ(f.meldType[i], kMeldPon) << i;
            EXPECT_EQ(f.meldNo[i], 1) << i;
        }
        EXPECT_EQ(lastDiscardMark.x, f.x[3]);
        EXPECT_EQ(lastDiscardMark.y, f.y[3]);
        EXPECT_EQ(lastDiscardMark.width, f.width[3]);
        EXPECT_EQ(lastDiscardMark.orientation, c.seat + 1);
    }
}

TEST_F(MeldsTest, TheKanSceneWaitsForTheDeclarationAndTheBalloons) {
    struct Case {
        int seat;
        int frames;  // until the kan is made, with no balloon up
    } cases[] = {{0, 2}, {2, optionRecord.ComSpeed + 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        SetUp();
        Give(c.seat, "1111m234p567s789s5z");
        ASSERT_EQ(FindKanCandidates(c.seat), 1);
        StartKan(c.seat, 0);
        EXPECT_EQ(RunKan(), c.frames);
        EXPECT_EQ(playerKanCalls, c.seat == 0 ? 1 : 0);
        const size_t spoken = players[c.seat].spoken.size();
        EXPECT_EQ(spoken, c.seat == 0 ? 0u : 1u);
        if (spoken) {
            EXPECT_EQ(players[c.seat].spoken[0].event, kEventKan);
        }

        // A balloon keeps the kan waiting past the declaration.
        SetUp();
        Give(c.seat, "1111m234p567s789s5z");
        FindKanCandidates(c.seat);
        StartKan(c.seat, 0);
        balloonHeld = true;
        for (int i = 0; i < c.frames + 5; ++i) KanStep();
        EXPECT_EQ(sceneNumber, SCENE_KAN);
        EXPECT_EQ(fuuroView[c.seat].count, 0);
        balloonHeld = false;
        EXPECT_EQ(RunKan(), 1);
    }
}

TEST_F(MeldsTest, AConcealedKanLiesWithItsOuterTilesDownAndKeepsTheHandClosed) {
    struct Case {
        const char* fives;
        const char* layout;
        const char* mentsu;
    } cases[] = {
        {"5555m", "5m_ 5m 5m 5m_", "1 3 555m"},
        {"5550m", "0m_ 5m 5m 5m_", "1 3 055m"},
        {"5500m", "0m_ 0m 5m 5m_", "1 3 005m"},
        {"0000m", "0m_ 0m 0m 0m_", "1 3 000m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fives);
        SetUp();
        Give(2, std::string(c.fives) + "234p567s789s1z");
        seatState[2].hasDiscarded = 1;
        seatState[3].isIppatsu = 1;
        ASSERT_EQ(FindKanCandidates(2), 1);
        StartKan(2, 0);
        RunKan();
        EXPECT_EQ(Layout(2), c.layout);
        EXPECT_EQ(MentsuOf(2, 0), c.mentsu);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(fuuroView[2].meldType[i], kMeldConcealedKan);
        EXPECT_EQ(HandOf(2), "234p567789s1z9s");  // the replacement 9s last
        EXPECT_EQ(seatState[2].hasCalled, 0);  // riichi stays possible
        EXPECT_EQ(seatState[3].isIppatsu, 1);
        EXPECT_EQ(seatState[0].hasDiscarded, 0);
        EXPECT_EQ(kanCount[2], 1);
        EXPECT_EQ(flowState.portraitShift[2], 3 * tileMetrics.W);
        EXPECT_EQ(tableState.rinshanSource, ReplacementSource::OwnKan);
        EXPECT_EQ(Wanpai[6].shown, 1);
        EXPECT_EQ(sceneNumber, SCENE_AFTER_DRAW);
    }
}

TEST_F(MeldsTest, AnAddedKanDrawsItsReplacementThenMayBeRobbed) {
    struct Case {
        int kanSeat;
        int robber;  // -1: nobody waits on 3p
        uint32_t scene;
    } cases[] = {
        {1, 2, SCENE_CHANKAN},
        {1, 0, SCENE_PROMPT},  // the player is asked, then scene 16 decides
        {0, 3, SCENE_CHANKAN},
        {1, -1, SCENE_AFTER_DRAW},
        {2, -1, SCENE_AFTER_DRAW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kanSeat * 10 + c.robber);
        SetUp();
        const int s = c.kanSeat, left = (s + 3) % 4;
        for (int o = 0; o < 4; ++o)
            if (o != s) Give(o, o == c.robber ? "123m456p789s11z24p" : "159m159p159s1234z");
        Give(s, "33p19m");
        Call(s, left, 2, "3p");
        Give(s, "3p");  // the fourth, just drawn
        ASSERT_EQ(FindKanCandidates(s), 1);
        ASSERT_EQ(turnLists.kanRef[0], 2);
        StartKan(s, 0);
        RunKan();

        EXPECT_EQ(sceneNumber, c.scene);
        EXPECT_EQ(Layout(s), "3p 3p 3p^ 3p^");
        EXPECT_EQ(MentsuOf(s, 0), "2 3 333p");
        EXPECT_EQ(kanCount[s], 1);
        EXPECT_EQ(Wanpai[0].taken, 1);  // drawn before the others may rob
        EXPECT_EQ(HandOf(s), "19m9s");
        EXPECT_EQ(flowState.portraitShift[s], s ? 3 * tileMetrics.W : 0);  // pon 2W, added W
        const ClaimState& cl = claimState;
        EXPECT_EQ(cl.checkMode, WinKind::Chankan);
        EXPECT_EQ(cl.checkSeat, s);
        EXPECT_EQ(cl.checkTile, Tile("3p"));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cl.otherSeat[i], (s + 1 + i) % 4);
            EXPECT_EQ(cl.claim[i], cl.otherSeat[i] == c.robber && c.robber != 0 ? Claim::Ron : Claim::None);
        }
        EXPECT_EQ(actionBar.enabled[kButtonWin], c.robber == 0);
        if (c.scene == SCENE_PROMPT) {
            EXPECT_EQ(flowState.promptReturnScene, int32_t(SCENE_CHANKAN));
            EXPECT_EQ(actionBar.open, 1);
        }
        EXPECT_EQ(tableState.rinshanSource, c.scene == SCENE_AFTER_DRAW ? ReplacementSource::OwnKan : ReplacementSource::None);
    }
}

TEST_F(MeldsTest, TheFifthKanEndsTheDealAsAFourKanDraw) {
    for (const bool concealed : {true, false}) {
        SCOPED_TRACE(concealed ? "concealed kan" : "open kan");
        SetUp();
        AddMeld(kMinkan, "1111p", 1);
        AddMeld(kAnkan, "2222p", 1);
        AddMeld(kMinkan, "1111s", 2);
        AddMeld(kAnkan, "2222s", 2);
        for (int a = 0; a < 4; ++a) Wanpai[a].taken = 1;
        const int repeats = tableState.repeatCounter;
        if (concealed) {
            Give(0, "1111m234p567s789s5z");
            FindKanCandidates(0);
            StartKan(0, 0);
            RunKan();
        } else {
            Give(0, "999m19p");
            Call(0, 3, 3, "9m");
        }
        EXPECT_EQ(sceneNumber, SCENE_DRAWN_DEAL);
        EXPECT_EQ(drawResult.drawKind, 3);
        EXPECT_EQ(tableState.repeatCounter, repeats + 1);
        EXPECT_EQ(tehai[0].count, concealed ? 10 : 2);  // no replacement tile
    }
}

}  // namespace
