// The simulator's game: players in the four positions, the table's own
// scene steps frame by frame, the figures of each deal.
#include "sim.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "cpu/cpu_mastar.h"
#include "cpu/efficient_player.h"
#include "cpu/mjai_seat.h"
#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/context.h"
#include "rules/hand.h"
#include "rules/option_fields.h"
#include "rules/score.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "rules/yaku.h"
#include "table/deal_context.h"
#include "table/deal_events.h"
#include "table/events.h"
#include "table/game.h"
#include "table/game_log.h"
#include "table/human.h"
#include "table/invariants.h"
#include "table/mjai.h"
#include "table/players.h"
#include "table/random.h"

namespace {

// A test stand-in that takes uniformly random legal choices and accepts
// each offered call, kan, riichi (and, in the human seat, nine terminals)
// with probability 1/2, so that every road of the deal flow is travelled.
class RandomPlayer : public DealPlayer {
public:
    // The flow passes the seat number here, and it is kept for SelectSutehai, which looks only at
    // that seat's hand.
    void SetSeat(int s) override { seat = s; }
    void Speak(int, int, int, int, int) override {}
    void StartDeal() override {}
    // Collects the indices of the occupied slots among the 15 and returns one of them at random.
    // An empty hand yields slot 0.
    int SelectSutehai() override {
        int slots[15], n = 0;
        for (int i = 0; i < 15; ++i)
            if (tehai[seat].tile[i] != 0) slots[n++] = i;
        // Coin reads GameRandomInt(1) as a pick between 0 and 1, so the bound passed here is n -
        // 1, one less than the number of occupied slots.
        return n ? slots[GameRandomInt(n - 1)] : 0;
    }
    bool DecideChi(int, int* option) override {
        *option = turnLists.chiCount > 0 ? GameRandomInt(turnLists.chiCount - 1) : 0;
        return Coin();
    }
    bool DecidePon(int) override { return Coin(); }
    bool DecideMinkan(int) override { return Coin(); }
    bool DecideKan(int* candidate) override {
        *candidate = turnLists.kanCount > 0 ? GameRandomInt(turnLists.kanCount - 1) : 0;
        return Coin();
    }
    bool DecideReach(int* candidate) override {
        // The riichi candidates are counted by the deal context, not the turn lists. Zero
        // candidates give candidate 0.
        const int n = dealContext.ReachSutehaiCount;
        *candidate = n > 0 ? GameRandomInt(n - 1) : 0;
        return Coin();
    }
    static bool Coin() { return GameRandomInt(1) == 1; }

private:
    int seat = 0;
};

// The mjai seats by position, kept across the games of a run.
std::unique_ptr<MjaiSeat> mjaiSeats[4];

MjaiSeat* MjaiSeatOf(const SimOptions& o, int position) {
    // A reference into the array, so the seat made here is the one kept for later games.
    std::unique_ptr<MjaiSeat>& seat = mjaiSeats[position];
    // A seat is built only on the first game that asks for this position. Its command, batching
    // and timeouts stay fixed for the rest of the process, whatever later options hold.
    if (!seat) {
        MjaiSeatOptions m;
        SplitCommand(o.mjaiCommand[position], m.argv);
        m.batched = o.mjaiBatched;
        m.timeoutMs = o.mjaiTimeoutMs;
        m.startTimeoutMs = o.mjaiStartTimeoutMs;
        seat = std::make_unique<MjaiSeat>(std::move(m), "position " + std::to_string(position));
    }
    return seat.get();
}

// Any kind without its own case, Base included, gets the plain CPU_MASTAR.
std::unique_ptr<CPU_MASTAR> MakeCharacter(PlayerKind kind) {
    switch (kind) {
    case PlayerKind::Okabe: return std::make_unique<CPU_OKABE>();
    case PlayerKind::Kashiwagi: return std::make_unique<CPU_KASHI_SAYA>();
    case PlayerKind::Taniguchi: return std::make_unique<CPU_TOITOI_KUN>();
    case PlayerKind::Morishita: return std::make_unique<CPU_MORI_MISA>();
    default: return std::make_unique<CPU_MASTAR>();
    }
}

// Mjai kinds are not made here. RunGame takes them from MjaiSeatOf, so an Mjai kind passed in
// would fall to MakeCharacter's plain CPU_MASTAR.
std::unique_ptr<DealPlayer> MakePlayer(PlayerKind kind, int strength) {
    switch (kind) {
    case PlayerKind::Random: return std::make_unique<RandomPlayer>();
    case PlayerKind::Efficient: return std::make_unique<EfficientPlayer>();
    default: {
        std::unique_ptr<CPU_MASTAR> c = MakeCharacter(kind);
        // The strength is set only on the character players. Random and Efficient ignore
        // cpuStrength.
        c->strength = strength;
        return c;
    }
    }
}

// The human seat answered by a player, through the same prompts a person
// answers: the plan of a turn is made on the discard scene's first frame.
struct HumanStandIn {
    DealPlayer* player = nullptr;
    // True only when position 0 is Random. Nine terminals is then a coin flip rather than
    // DecideNineTerminals.
    bool randomNineTerminals = false;
    int32_t button = -1;  // pressed on the next bar read
    int32_t choice = -1;  // taken by the next choice read
    // A scene requested by a fade-out, applied at the next change; -1 means none is waiting.
    int32_t pendingScene = -1;
};
HumanStandIn human;

int32_t StandInDiscard(bool) {
    // Both plans are cleared first, so a button or choice left from the previous turn never
    // carries over.
    if (tableState.frameCounter == 1) {  // the turn's first frame
        human.button = human.choice = -1;
        const ActionBar& bar = actionBar;
        if (bar.enabled[kButtonWin]) {
            const bool nine = tableState.nineTerminalsOpen != 0;
            // When nine terminals is open, the win button stands for that declaration rather than
            // a tsumo. The player is asked with the matching question.
            if (nine ? (human.randomNineTerminals && RandomPlayer::Coin()) || human.player->DecideNineTerminals()
                     : human.player->DecideWin(true)) {
                human.button = kButtonWin;
                // Returning -1 discards nothing this frame. StandInActionBar then hands the
                // planned button to the bar on its next read.
                return -1;
            }
        }
        // Riichi and kan share one candidate variable. Only the decision that sets a button also
        // stores its candidate as the next choice.
        int candidate = 0;
        if (bar.enabled[kButtonRiichi] && human.player->DecideReach(&candidate)) {
            human.button = kButtonRiichi;
            human.choice = candidate;
            return -1;
        }
        if (bar.enabled[kButtonKan] && human.player->DecideKan(&candidate)) {
            human.button = kButtonKan;
            human.choice = candidate;
            return -1;
        }
    }
    // While a planned button is still waiting for the bar, no tile is discarded.
    if (human.button >= 0) return -1;
    // Scans from slot 14 down and returns the last occupied slot while the seat is in riichi,
    // treating it as the drawn tile.
    for (int32_t i = 14; i >= 0; --i)  // in riichi only the drawn tile goes
        if (seatState[0].isRiichi && tehai[0].tile[i] != 0) return i;
    return human.player->SelectSutehai();
}

int32_t StandInActionBar(bool) {
    // On the discard scene the bar only delivers the button planned on the turn's first frame. The
    // button is then cleared, so it is pressed once.
    if (sceneNumber == SCENE_DISCARD) {
        const int32_t b = human.button;
        human.button = -1;
        return b;
    }
    // Any scene other than the discard or the claim prompt presses nothing.
    if (sceneNumber != SCENE_PROMPT) return -1;
    const ActionBar& bar = actionBar;
    const int32_t tile = claimState.checkTile;
    int option = 0;
    // The questions go in priority order: win, then open kan, then pon, then chi. The first yes
    // ends the prompt.
    if (bar.enabled[kButtonWin] && human.player->DecideWin(false)) return kButtonWin;
    if (bar.enabled[kButtonKan] && human.player->DecideMinkan(tile)) return kButtonKan;
    if (bar.enabled[kButtonPon] && human.player->DecidePon(tile)) {
        // After a pon or chi the player is told which tiles were taken, from the first entry of
        // the named-tile list.
        human.player->CalledTiles(turnLists.namedTiles[0]);
        return kButtonPon;
    }
    if (bar.enabled[kButtonChi] && human.player->DecideChi(tile, &option)) {
        human.player->CalledTiles(turnLists.namedTiles[0]);
        // The chi option picked by the player is kept as the next choice read, for when the flow
        // asks which chi.
        human.choice = option;
        return kButtonChi;
    }
    return kNone;
}

int32_t StandInChoice(bool) {
    const int32_t c = human.choice;
    human.choice = -1;
    // A missing plan (-1) or an out-of-range index falls back to choice 0, so a read never names a
    // choice that is not offered.
    return c >= 0 && c < activeChoices.count ? c : 0;
}

// The seat draw pick is random among the values GameRandomInt(3) yields.
int32_t StandInSeatDrawPick(bool) { return GameRandomInt(3); }
bool Yes() { return true; }
bool No() { return false; }

// The fade is not played; the target scene is only remembered until the flow asks for the change.
void SimFadeOutTo(uint32_t scene) { human.pendingScene = static_cast<int32_t>(scene); }
void SimChangeScene() {
    // A change with no fade-out before it does nothing.
    if (human.pendingScene < 0) return;
    SwitchScene(static_cast<uint32_t>(human.pendingScene));
    human.pendingScene = -1;
    // The new scene's entry, if it has one, runs at once, since no frame loop comes between a
    // scene switch and its first step here.
    if (auto entry = TableSceneOf(sceneNumber).entry) entry();
}

void InstallInterfaces() {
    // Both tables are reset to empty before hooking, so no handler from an earlier game survives.
    // Anything not set here stays empty.
    tableEvents = TableEvents{};
    tableEvents.fadeOutTo = SimFadeOutTo;
    tableEvents.changeScene = SimChangeScene;
    humanInput = HumanInput{};
    humanInput.discard = StandInDiscard;
    humanInput.actionBar = StandInActionBar;
    humanInput.choice = StandInChoice;
    humanInput.seatDrawPick = StandInSeatDrawPick;
    // Every confirmation is answered yes, and hiding the held tiles is always declined.
    humanInput.confirm = Yes;
    humanInput.hideHeld = No;
}

// The seat of a player position: position 0 is seat 0; the others sit
// where the seat draw put their opponent numbers 1-3.
void SeatsOfPositions(int seatOf[4]) {
    // Position 0 is pinned to seat 0, as the human seat.
    seatOf[0] = 0;
    for (int s = 1; s < 4; ++s) {
        const int p = seatState[s].opponentIndex;
        // An opponent number outside 1-3 is ignored.
        if (p >= 1 && p <= 3) seatOf[p] = s;
    }
}

// The figures of a game, heard from its deal events.
struct GameFigures {
    GameResult* result = nullptr;
    bool riichi[4] = {}, called[4] = {};  // this deal, by seat
    bool ended = false;                   // this deal's end counted
};

// A seat that no position maps to gives position 0.
int PositionOf(int seat) {
    int seatOf[4];
    SeatsOfPositions(seatOf);
    for (int p = 0; p < 4; ++p)
        if (seatOf[p] == seat) return p;
    return 0;
}

RulesContext scratch;  // the sense checks' own; the deal's context is never touched

// The seat's question with its hand packed: between a discard and the next
// draw the hand may hold gaps.
WinQuestion PackedQuestion(int seat, int32_t extraTile, WinKind kind) {
    // Starts from the seat's full question, then overwrites only the hand and its count.
    WinQuestion q = QuestionOfSeat(seat, extraTile, kind);
    int n = 0;
    // Copies at most 14 occupied slots in their order and fills the rest with zeros. For example,
    // a hand with a gap in slot 3 is shifted down by one from there.
    for (int i = 0; i < 15 && n < 14; ++i)
        if (tehai[seat].tile[i] != 0) q.hand[n++] = tehai[seat].tile[i];
    for (int i = n; i < 14; ++i) q.hand[i] = 0;
    q.handCount = n;
    return q;
}

// Whether the seat's concealed tiles make a complete shape.
bool CompleteShape(int seat) {
    int32_t counts[44] = {};
    for (int i = 0; i < 15; ++i)
        if (tehai[seat].tile[i] != 0) ++counts[tehai[seat].tile[i] & 63];
    // The second argument is true only for a seat with no melds.
    return IsComplete(counts, fuuroView[seat].meldCount == 0);
}

// An open hand waiting where no wait would bring a yaku (the last tile's own
// yaku left out: it is luck, not a plan).
bool OpenTenpaiWithoutYaku(int seat) {
    // Only seats that have both melds and a call on record are checked. A closed hand is never
    // counted.
    if (fuuroView[seat].meldCount == 0 || !seatState[seat].hasCalled) return false;
    int32_t counts[44] = {};
    for (int i = 0; i < 15; ++i)
        if (tehai[seat].tile[i] != 0) ++counts[tehai[seat].tile[i] & 63];
    // A zero mask means the hand is not waiting at all, which is not counted either.
    const uint64_t waits = WaitMask(counts, false);
    if (waits == 0) return false;
    // Each kind from 1 to 43 whose bit is set in the mask is tried as a ron on the scratch
    // context. One judged win is enough to rule the seat out.
    for (int32_t k = 1; k < 44; ++k) {
        if (!(waits >> k & 1)) continue;
        WinQuestion q = PackedQuestion(seat, k, WinKind::Ron);
        // With wallLeft above zero the question is not a last-tile one, which keeps last-tile yaku
        // out of the check.
        q.wallLeft = 10;
        SetWinQuestion(scratch, q);
        if (JudgeWin(scratch)) return false;
    }
    return true;
}

void CountDealEnd(GameFigures& g) {
    GameResult& r = *g.result;
    int seatOf[4];
    SeatsOfPositions(seatOf);
    // Each counted end adds one deal, then each position's seat adds one per flag.
    ++r.deals;
    for (int p = 0; p < 4; ++p) {
        const int s = seatOf[p];
        r.riichis[p] += g.riichi[s];
        r.calls[p] += g.called[s];
        // riichiFaced rises by one per deal in which at least one of the three other seats
        // declared riichi, however many did.
        r.riichiFaced[p] += g.riichi[(s + 1) % 4] || g.riichi[(s + 2) % 4] || g.riichi[(s + 3) % 4];
    }
}

// Open hands left waiting with no yaku, counted where the deal ends (the
// winner's own hand aside).
void CountYakulessTenpai(GameResult& r, int winner) {
    for (int s = 0; s < 4; ++s)
        if (s != winner && OpenTenpaiWithoutYaku(s)) ++r.yakulessTenpai[PositionOf(s)];
}

void CountDealEvent(const DealEvent& e, void* context) {
    GameFigures& g = *static_cast<GameFigures*>(context);
    GameResult& r = *g.result;
    int seatOf[4];
    switch (e.kind) {
    case DealEventKind::DealStart:
        // Per-deal flags are cleared here, so a deal's figures start from nothing, whatever the
        // last deal left.
        for (int s = 0; s < 4; ++s) g.riichi[s] = g.called[s] = false;
        g.ended = false;
        // The flow starts the deal only for seats 1-3; the player in the
        // human seat plans its deal at the same moment.
        human.player->StartDeal();
        break;
    case DealEventKind::RiichiAccepted: g.riichi[e.seat] = true; break;
    case DealEventKind::Draw: {
        // A complete hand the deal flow will not let win: it must be thrown.
        if (e.seat < 0 || e.seat > 3 || !CompleteShape(e.seat)) break;
        WinQuestion q = PackedQuestion(e.seat, 0, e.replacement ? WinKind::Rinshan : WinKind::Tsumo);
        SetWinQuestion(scratch, q);
        // A complete shape that JudgeWin refuses counts as a win the player had to throw away. A
        // replacement draw is asked as rinshan.
        if (!JudgeWin(scratch)) ++r.thrownWins[PositionOf(e.seat)];
        break;
    }
    case DealEventKind::Chi:
    case DealEventKind::Pon:
    case DealEventKind::OpenKan:
        // An open kan marks the seat as having called but adds to neither the chi nor the pon
        // count.
        g.called[e.seat] = true;
        if (e.kind == DealEventKind::Chi) ++r.chis[PositionOf(e.seat)];
        if (e.kind == DealEventKind::Pon) ++r.pons[PositionOf(e.seat)];
        break;
    case DealEventKind::DrawnDeal: {
        CountYakulessTenpai(r, -1);
        CountDealEnd(g);
        const int32_t k = static_cast<int32_t>(e.drawKind);
        // Draw kinds 0-5 fill endings 2-7, after tsumo and ron, matching the names in
        // kEndingNames. Other kinds are not counted.
        if (k >= 0 && k <= 5) ++r.endings[k + 2];
        break;
    }
    case DealEventKind::Win: {
        // Several rons on one discard end the deal once.
        if (!g.ended) {
            CountYakulessTenpai(r, e.seat);
            CountDealEnd(g);
            g.ended = true;
        }
        ++r.endings[e.tsumo ? 0 : 1];
        SeatsOfPositions(seatOf);
        for (int p = 0; p < 4; ++p) {
            if (seatOf[p] == e.seat) ++r.wins[p];
            if (!e.tsumo && seatOf[p] == e.from) {
                ++r.dealIns[p];
                // A deal-in counts toward dealInsToRiichi when the winner had declared riichi this
                // deal.
                r.dealInsToRiichi[p] += g.riichi[e.seat];
            }
        }
        bool toitoi = false, flush = false;
        for (int i = 0; i < e.yakuCount; ++i) {
            const int id = e.yaku[i].id;
            // Yaku ids outside 0-49 are dropped, keeping within the 50 yaku slots.
            if (id >= 0 && id < 50) ++r.yaku[id];
            toitoi = toitoi || id == kYakuToitoi;
            flush = flush || id == kYakuHonitsu || id == kYakuChinitsu;
        }
        const int winner = PositionOf(e.seat);
        // A win adds at most one to each style count, however many of the flush yaku it holds.
        r.toitoiWins[winner] += toitoi;
        r.flushWins[winner] += flush;
        break;
    }
    default: break;
    }
}

void SetUpOptions(const SimOptions& o) {
    // Order matters: defaults first, then the fixed speed, then the run's rules. Dependencies are
    // applied to the result, and the yaku table is built last from the final options.
    SetDefaultOptions(optionRecord);
    optionRecord.ComSpeed = 1;  // a computer seat acts on its second frame
    for (const auto& [name, value] : o.rules)
        if (const OptionField* f = FindOptionField(name)) SetOptionValue(optionRecord, *f, value);
    ApplyOptionDependencies(optionRecord);
    InitYakuTable(optionRecord);
}

// The game's record as DIR/<game>.json, the players named by position; a
// record that cannot be written fails the game.
void WriteRecord(const SimOptions& o, int game, GameResult& r) {
    int seatOf[4];
    SeatsOfPositions(seatOf);
    const char* names[4] = {};
    // Names are indexed by seat, not by position. An mjai seat the base player took over is named
    // for that.
    for (int p = 0; p < 4; ++p) names[seatOf[p]] = r.fellBack[p] ? "mjai→base" : PlayerName(o.players[p]);
    char subtitle[112];
    std::snprintf(subtitle, sizeof subtitle, "mahjong-sim --seed %llu, game %d%s%.20s",
                  static_cast<unsigned long long>(o.seed), game, o.recordDate.empty() ? "" : ", ", o.recordDate.c_str());
    const std::string path = o.logDir + "/" + std::to_string(game) + ".json";
    if (!WriteGameLog(path.c_str(), names, subtitle)) {
        // Static so that the message r.failure points to outlives this call. An earlier failure is
        // kept in its place.
        static char why[320];
        std::snprintf(why, sizeof why, "the game record could not be written: %s", std::strerror(errno));
        if (!r.failure) r.failure = why;
    } else if (const int32_t played = GameLogCutAt()) {
        std::fprintf(stderr, "mahjong-sim: game %d of seed %llu played %d deals; its record keeps the first %d\n", game,
                     static_cast<unsigned long long>(o.seed), played, GameLogFinishedDealCount());
    }
}

// The game as mjai events, DIR/<game>.mjson, one event a line.
struct MjaiLog {
    const SimOptions* options = nullptr;
    MjaiWriter writer;
    std::string text;
};

void HearMjaiLog(const DealEvent& e, void* context) {
    auto* log = static_cast<MjaiLog*>(context);
    // The names are set at every deal start. By the first one the seat draw has placed the
    // positions, so names go in by seat.
    if (e.kind == DealEventKind::DealStart) {  // the seats are drawn by now
        int seatOf[4];
        SeatsOfPositions(seatOf);
        const char* names[4] = {};
        for (int p = 0; p < 4; ++p) names[seatOf[p]] = PlayerName(log->options->players[p]);
        log->writer.SetNames(names);
    }
    log->writer.Write(e, log->text);
}

void WriteMjaiLog(const SimOptions& o, int game, const MjaiLog& log, GameResult& r) {
    const std::string path = o.mjaiLogDir + "/" + std::to_string(game) + ".mjson";
    const std::string temporary = path + ".part";
    // Written to a .part file first and renamed only on success. A failed write or rename removes
    // the partial file and leaves no log under the final name.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << log.text;
    out.close();
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        if (!r.failure) r.failure = "the mjai log could not be written";
    }
}

}  // namespace

uint64_t GameSeed(uint64_t runSeed, int game) {
    // splitmix64 of the pair keeps neighbouring games unrelated.
    uint64_t z = runSeed * 0x9e3779b97f4a7c15ull + static_cast<uint64_t>(game) + 1;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

GameResult RunGame(const SimOptions& options, int game) {
    GameResult r;
    // Table, flow records, options and the random stream are all reset before players are made.
    // The game then depends only on the options and the game number.
    ResetTableState();
    ResetFlowRecords();
    SetUpOptions(options);
    SeedGameRandom(GameSeed(options.seed, game));
    std::unique_ptr<DealPlayer> owned[4];
    DealPlayer* players[4] = {};
    MjaiSeat* mjai[4] = {};
    for (int p = 0; p < 4; ++p) {
        if (options.players[p] == PlayerKind::Mjai) {
            players[p] = mjai[p] = MjaiSeatOf(options, p);
        } else {
            owned[p] = MakePlayer(options.players[p], options.cpuStrength);
            players[p] = owned[p].get();
        }
    }
    for (DealPlayer*& d : dealPlayers) d = nullptr;
    for (int p = 1; p < 4; ++p) dealPlayers[p] = players[p];
    players[0]->SetSeat(0);
    human = HumanStandIn{};
    human.player = players[0];
    human.randomNineTerminals = options.players[0] == PlayerKind::Random;
    InstallInterfaces();
    // Each position p is offered as opponent p.
    for (int p = 0; p < 4; ++p) flowState.selectedOpponents[p] = p;
    GameFigures figures;
    figures.result = &r;
    AttachGameLog();
    // The listeners stay attached for the whole game and are removed before figures or mjaiLog go
    // out of scope.
    AddDealListener(CountDealEvent, &figures);
    MjaiLog mjaiLog;
    if (!options.mjaiLogDir.empty()) {
        mjaiLog.options = &options;
        mjaiLog.text.reserve(1 << 18);
        AddDealListener(HearMjaiLog, &mjaiLog);
    }

    long exchangesAtStart[4] = {};
    for (int p = 0; p < 4; ++p) {
        if (!mjai[p]) continue;
        mjai[p]->nameOfSeat = [&options](int seat) {
            int seatOf[4];
            SeatsOfPositions(seatOf);
            for (int q = 0; q < 4; ++q)
                if (seatOf[q] == seat) return std::string(PlayerName(options.players[q]));
            return std::string();
        };
        mjai[p]->BeginGame(game);
        // Exchanges are counted from here, since a kept seat carries its count over from earlier
        // games.
        exchangesAtStart[p] = mjai[p]->Exchanges();
    }
    SwitchScene(SCENE_SEAT_DRAW);
    // The seat draw's entry runs once by hand; after that, scene changes run entries through
    // SimChangeScene.
    TableSceneOf(sceneNumber).entry();
    constexpr long kFrameLimit = 20'000'000;
    // One step is one frame. The loop stops on game over, a scene with no step, a broken invariant
    // when checking is on, or more than 20,000,000 frames.
    while (!flowState.gameOver) {
        const TableScene scene = TableSceneOf(sceneNumber);
        if (!scene.step) {
            r.failure = "the deal flow left the table's scenes";
            break;
        }
        scene.step();
        ++r.frames;
        if (const char* broken = options.checkInvariants ? CheckTableInvariants() : nullptr) {
            r.failure = broken;
            break;
        }
        if (r.frames > kFrameLimit) {
            r.failure = "the game never ended";
            break;
        }
    }
    for (int p = 0; p < 4; ++p)
        if (mjai[p]) {
            mjai[p]->EndGame();
            r.fellBack[p] = mjai[p]->FellBack();
            r.mjaiExchanges += mjai[p]->Exchanges() - exchangesAtStart[p];
        }
    RemoveDealListener(CountDealEvent, &figures);
    RemoveDealListener(HearMjaiLog, &mjaiLog);
    tableEvents = TableEvents{};
    humanInput = HumanInput{};
    for (DealPlayer*& d : dealPlayers) d = nullptr;
    // A game log fault is recorded only when nothing failed before it.
    if (!r.failure) r.failure = GameLogFault();  // checked at every deal's end, --check or not
    // Logs are written even for a failed game, and a failure to write them fails the game.
    if (!options.logDir.empty()) WriteRecord(options, game, r);
    if (!options.mjaiLogDir.empty()) WriteMjaiLog(options, game, mjaiLog, r);
    if (r.failure) return r;
    r.finished = true;
    int seatOf[4];
    SeatsOfPositions(seatOf);
    for (int p = 0; p < 4; ++p) {
        // Final ranks are stored 1-based by position, read through the seat each position ended
        // in.
        r.rank[p] = flowState.finalRank[seatOf[p]] + 1;
        r.score[p] = seatState[seatOf[p]].score;
    }
    return r;
}

bool ParsePlayer(const std::string& name, PlayerKind& kind) {
    static const struct {
        const char* a;
        const char* b;
        PlayerKind kind;
    } kNames[] = {
        {"base", "CPU_MASTAR", PlayerKind::Base},       {"random", "random", PlayerKind::Random},
        {"岡部", "CPU_OKABE", PlayerKind::Okabe},        {"柏木", "CPU_KASHI_SAYA", PlayerKind::Kashiwagi},
        {"谷口", "CPU_TOITOI_KUN", PlayerKind::Taniguchi}, {"森下", "CPU_MORI_MISA", PlayerKind::Morishita},
        {"efficient", "efficient", PlayerKind::Efficient},
    };
    // Either column of the table matches. "mjai" is not listed, so it must be handled by the
    // caller.
    for (const auto& n : kNames)
        if (name == n.a || name == n.b) {
            kind = n.kind;
            return true;
        }
    return false;
}

void EndMjaiSeats() {
    // Destroying the kept seats is what ends their processes. The next game that needs a position
    // makes a new one.
    for (auto& seat : mjaiSeats) seat.reset();
}

const char* PlayerName(PlayerKind kind) {
    switch (kind) {
    case PlayerKind::Random: return "random";
    case PlayerKind::Okabe: return "岡部";
    case PlayerKind::Kashiwagi: return "柏木";
    case PlayerKind::Taniguchi: return "谷口";
    case PlayerKind::Morishita: return "森下";
    case PlayerKind::Efficient: return "efficient";
    case PlayerKind::Mjai: return "mjai";
    // Base and any kind without a case of its own are named "base".
    default: return "base";
    }
}
