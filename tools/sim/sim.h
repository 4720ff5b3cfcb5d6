// Whole games headless through the deal flow's own scene steps: no window,
// no drawing, no frame waits, no balloons. Used by mahjong-sim and the
// tests.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Who sits in the four player positions (position 0 is the human seat).
enum class PlayerKind { Base, Random, Okabe, Kashiwagi, Taniguchi, Morishita, Efficient, Mjai };

struct SimOptions {
    int games = 1;
    int firstGame = 0;  // the run plays games firstGame .. firstGame + games - 1
    uint64_t seed = 1;
    PlayerKind players[4] = {PlayerKind::Base, PlayerKind::Base, PlayerKind::Base, PlayerKind::Base};
    std::vector<std::pair<std::string, int32_t>> rules;  // validated Name=Value
    int cpuStrength = 0;  // the characters' strength, as CpuStrength in Preferences.ini
    std::string logDir;                                    // empty: no records
    // "YYYY-MM-DD hh:mm" the records name as their own at the end of their
    // title (the command line's start by default); empty: none, so that
    // the same seed writes the same bytes whenever it runs.
    std::string recordDate;
    std::string mjaiLogDir;                                // empty: no mjai logs
    // Mjai seats: the bot's command line by position (split into words,
    // never given to a shell), the batched form, the time per decision.
    std::string mjaiCommand[4];
    bool mjaiBatched = false;
    int mjaiTimeoutMs = 5000;
    int mjaiStartTimeoutMs = 30000;  // the first answer after a bot starts
#ifdef NDEBUG
    bool checkInvariants = false;  // after every frame: --check, and always in test builds
#else
    bool checkInvariants = true;
#endif
};

// What one game did, per player position.
struct GameResult {
    bool finished = false;
    const char* failure = nullptr;  // an invariant broken, or a game that never ended
    int deals = 0;
    long frames = 0;
    int rank[4] = {};
    int score[4] = {};
    int wins[4] = {}, dealIns[4] = {}, riichis[4] = {}, calls[4] = {};
    int endings[8] = {};  // 0 tsumo, 1 ron, then drawKind + 2
    bool fellBack[4] = {};  // an mjai seat that the base player took over
    long mjaiExchanges = 0; // round trips with the mjai bots
    int yaku[50] = {};
    // The style and the sense of each player, by position: pons and chis
    // made; deals where another seat declared riichi and the deal-ins to a
    // seat in riichi; wins with all triplets and with a flush (half or
    // full); open hands that end the deal tenpai with no yaku on any wait;
    // complete hands drawn and thrown for want of a yaku.
    int pons[4] = {}, chis[4] = {};
    int riichiFaced[4] = {}, dealInsToRiichi[4] = {};
    int toitoiWins[4] = {}, flushWins[4] = {};
    int yakulessTenpai[4] = {}, thrownWins[4] = {};
};

inline constexpr const char* kEndingNames[8] = {"tsumo", "ron", "exhaustive", "nine_terminals",
                                                "four_winds", "four_kans", "four_riichi", "three_rons"};

// Plays game number `game` (0-based) of the run: its seed follows from the
// run's seed and the number alone, so any game replays by itself.
GameResult RunGame(const SimOptions& options, int game);
uint64_t GameSeed(uint64_t runSeed, int game);
// "base", "random", "efficient", a character's family name or class name;
// false if unknown.
bool ParsePlayer(const std::string& name, PlayerKind& kind);
const char* PlayerName(PlayerKind kind);
// Ends the mjai bots' processes (each is started once per process and kept
// across its games).
void EndMjaiSeats();
