// The recorded games of logs/: each record read and summarised (who sat
// where, final scores and places, each seat's deal figures), a damaged one
// kept with its reason, and the player's statistics over the sound ones.
// Plain data and pure functions on top of file reads; the app runs the
// reading on a worker thread and draws what it has.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "table/game_log.h"
#include "table/record_reader.h"

// Why a record is not used. kNone: sound.
enum class RecordDamage : int32_t {
    kNone,
    kUnreadable,       // missing, not a regular file, or a read that failed
    kTooLarge,         // larger than any record the game writes
    kNotJson,
    kNoNames,          // not four names
    kNoDeals,
    kBadDeal,          // a deal's shape (ReadRecordDeal)
    kScoresDontFollow, // a deal's scores are not the last one's after its deltas and deposits
    kTooManyTiles,     // five or more of a kind in one deal
    kReplayFailed,     // the installed deal check refused a deal
    kCut,              // sound, but only the game's first deals: its end is not known
};
// The reason as the list shows it.
const char* RecordDamageText(RecordDamage d);

// What one seat did over a game's deals (each figure counts deals).
struct SeatFigures {
    int32_t wins = 0;
    int32_t dealIns = 0;  // deals in which the seat's discard was won on
    int32_t riichis = 0;
    int32_t calls = 0;    // deals with at least one chi, pon or open kan
    int64_t won = 0;      // the winner's delta of each win (counter and deposits included)
    int64_t paid = 0;     // the discarder's loss of each deal-in
};

// One file of logs/. Seats are the record's, from the first dealer.
struct GameSummary {
    std::string path;
    std::string fileName;
    int64_t sortKey = 0;  // YYYYMMDDhhmmss * 100 + same-second suffix: larger is newer
    std::string date;     // "YYYY-MM-DD hh:mm"
    RecordDamage damage = RecordDamage::kNone;
    int32_t damagedDeal = -1;  // the deal (from 0) a deal damage names
    int32_t cutKept = 0, cutPlayed = 0;  // a cut record: the deals it keeps, the deals the game played
    std::string names[4];
    int32_t player = -1;  // the seat named kRecordPlayerName, -1 when none sat
    int32_t deals = 0;
    int32_t finalScores[4] = {};
    int32_t places[4] = {};  // 1-4; equal scores share the better place
    SeatFigures seats[4];

    bool Sound() const { return damage == RecordDamage::kNone; }
    bool Cut() const { return damage == RecordDamage::kCut; }
};

// A record file found, before it is read.
struct RecordFile {
    std::string path;
    std::string fileName;
    int64_t sortKey = 0;
};

// Every *.json entry of dir, newest first: the game's own names
// (YYYYMMDD-hhmmss[-n].json) give the key, other names the local time the
// file was last written. Directories and other non-files are listed too
// (they read as unreadable). A missing dir gives none.
std::vector<RecordFile> ListRecordFiles(const char* dir);

// The file read (regular files only, never blocking on a pipe, at most
// kRecordFileMax bytes) and summarised. Never writes. A game's record is
// tens of kilobytes; the limit keeps a crafted file's parse within a few
// hundred megabytes.
inline constexpr size_t kRecordFileMax = 4u << 20;
GameSummary ReadGameSummary(const RecordFile& file);
// The file's text read as above, for whoever opens a record: kNone, or
// kUnreadable / kTooLarge.
RecordDamage ReadRecordText(const char* path, std::string& text);
// The record's text summarised into out (its path, name and key kept).
void SummariseRecord(const std::string& text, GameSummary& out);

// A check every deal of a record must also pass (a full replay of the deal,
// for one), or nullptr for none. why (when given) may say what failed.
using RecordDealCheck = bool (*)(const RecordDeal& deal, std::string* why);
void SetRecordDealCheck(RecordDealCheck check);

// Places of four final scores: 1 + the number of strictly higher scores.
void PlacesOf(const int32_t scores[4], int32_t places[4]);

// How the player fared against one opponent, over the games they shared
// (an opponent who sat twice in a game counts twice).
struct RivalFigures {
    std::string name;
    int32_t games = 0;
    int32_t playerAbove = 0;  // games the player's place was the better one
    double playerPlace = 0, rivalPlace = 0;  // average places in those games
};

inline constexpr int32_t kRecentGames = 50;

// The player's figures over the sound records that seat the player.
struct RecordStats {
    int32_t games = 0, deals = 0;
    int32_t damaged = 0;        // records not used (cut ones apart)
    int32_t cut = 0;            // records of games longer than a record keeps
    int32_t withoutPlayer = 0;  // sound records in which the player did not sit
    int32_t placeCounts[4] = {};
    double averagePlace = 0, averageScore = 0;
    double winRate = 0, dealInRate = 0, riichiRate = 0, callRate = 0;  // per deal
    double averageWon = 0;   // per win
    double averagePaid = 0;  // per deal-in
    std::vector<RivalFigures> rivals;  // most games together first
    int32_t recent[kRecentGames] = {};  // places of the latest games, oldest first
    int32_t recentCount = 0;
};

// games in the list's order, newest first.
RecordStats ComputeRecordStats(const GameSummary* games, size_t count);
