// The library of recorded games: sound records summarised with figures the
// test works out itself from the JSON, damaged ones listed with their
// reason (never a crash, never a hang, never a write), the files found
// newest first, and the player's statistics.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "table/record_library.h"
#include "table/record_replay.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A path that cannot be opened inserts nothing, so the result
// is an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file is truncated first, so each call replaces what an earlier call wrote rather than adding
// to it.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Replaces every occurrence. Each search resumes just past the inserted text, so a replacement
// that contains `from` is not scanned again. For example, Replace("aa", "a", "aa") becomes "aaa"
// and then "aaaa", and it stops there.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

// The simulator's records, 谷口 renamed as the player.
const char* const kGolden[] = {"chars-0", "chars-1", "chars-2", "random-0", "random-1", "v1-0", "v2-0"};
// Loads GOLDEN_DIR/<name>.json and renames one seat's quoted name to あなた, the name both Work and
// the library look for. Matching the quotes means only a whole JSON string is replaced.
std::string Golden(const char* name) {
    return Replace(ReadFile(fs::path(GOLDEN_DIR) / (std::string(name) + ".json")), "\"谷口\"", "\"あなた\"");
}

// The test's own reading of a record, straight off the JSON: the scores
// after the last deal, and per seat the deals won, dealt in, with a riichi
// and with a call, and the points won and paid.
struct Expected {
    // Stays -1 when no seat carries the player's name. The statistics test skips such records.
    int player = -1;
    // One deal per entry of the record's "log" array.
    int deals = 0;
    // Scores after the last deal: that deal's starting scores, plus its payments, less any riichi
    // stick put down in it.
    int final[4] = {};
    // Places run from 1 to 4, and equal scores share the better place.
    int place[4] = {};
    // Each of these counts rises by at most one per seat per deal, except wins, which counts every
    // win entry in a result.
    int wins[4] = {}, dealIns[4] = {}, riichis[4] = {}, calls[4] = {};
    // paid is stored positive because the dealer-in's negative payment is subtracted from it.
    long won[4] = {}, paid[4] = {};
};

// Reads the record independently of the library. Each deal holds its starting scores at [1], each
// seat's takes at [5+3s] and discards at [6+3s], and its result at [16]. A result whose first item
// is 和了 is followed by pairs of (payments, info), with info[0] the winner and info[1] the seat it
// won from. Any other result may carry its payments at [1].
Expected Work(const std::string& text) {
    const Json j = *ParseJson(text);
    Expected e;
    // If more than one seat matched, the last one would win. The golden records always give four
    // names.
    for (int s = 0; s < 4; ++s)
        if (j.Get("name")->items[s].text == "あなた") e.player = s;
    const Json& log = *j.Get("log");
    e.deals = static_cast<int>(log.size());
    for (size_t i = 0; i < log.size(); ++i) {
        const Json& deal = log[i];
        const Json& result = deal[16];
        int delta[4] = {};
        // k steps over 1, 3, 5 and so on while a full pair remains, so a deal with two winners
        // counts both. In kDeal1, k is 1: payments are [3000,-2000,0,0] and info is [0,1,...].
        // Seat 0 gains a win worth 3000, and seat 1 gains a deal-in with 2000 paid.
        if (result[0].text == "和了") {
            for (size_t k = 1; k + 1 < result.size(); k += 2) {
                const int who = static_cast<int>(result[k + 1][0].number), from = static_cast<int>(result[k + 1][1].number);
                for (int s = 0; s < 4; ++s) delta[s] += static_cast<int>(result[k][s].number);
                e.wins[who] += 1;
                e.won[who] += result[k][who].number;
                // A win by self-draw has from equal to who, so it counts no deal-in.
                if (from != who) e.dealIns[from] += 1, e.paid[from] -= result[k][from].number;
            }
        } else if (result.size() > 1) {
            for (int s = 0; s < 4; ++s) delta[s] = static_cast<int>(result[1][s].number);
        }
        for (int s = 0; s < 4; ++s) {
            const Json& takes = deal[5 + 3 * s];
            const Json& discards = deal[6 + 3 * s];
            bool riichi = false, called = false;
            for (const Json& t : takes.items)
                called = called || (t.IsString() && t.text.find_first_of("cpm") != std::string::npos);
            // A discard written as a string beginning with 'r' marks the riichi declaration.
            for (const Json& d : discards.items) riichi = riichi || (d.IsString() && d.text[0] == 'r');
            // The bools add 0 or 1, so one riichi and one call at most are counted per seat per
            // deal.
            e.riichis[s] += riichi;
            e.calls[s] += called;
            // A riichi's stick stays on the table even when its discard is won on.
            if (i + 1 == log.size()) e.final[s] = static_cast<int>(deal[1][s].number) + delta[s] - (riichi ? 1000 : 0);
        }
    }
    std::vector<int> sorted(e.final, e.final + 4);
    std::sort(sorted.rbegin(), sorted.rend());
    // A place is 1 plus the index of the first equal score in the descending list. For
    // {40000,30000,30000,0}, both 30000s find index 1 and get place 2, and the 0 gets place 4.
    for (int s = 0; s < 4; ++s) e.place[s] = 1 + static_cast<int>(std::find(sorted.begin(), sorted.end(), e.final[s]) - sorted.begin());
    return e;
}

// Every golden record must be sound, and each per-seat figure must equal Work's reading. A failed
// ASSERT returns from the whole test, so a damaged record ends it at that record.
TEST(RecordLibraryTest, SoundRecordsGiveTheFiguresTheJsonHolds) {
    for (const char* name : kGolden) {
        SCOPED_TRACE(name);
        const std::string text = Golden(name);
        GameSummary g;
        SummariseRecord(text, g);
        // The reason and the deal index are printed so a failure shows where the record was judged
        // damaged.
        ASSERT_TRUE(g.Sound()) << RecordDamageText(g.damage) << " at deal " << g.damagedDeal;
        const Expected e = Work(text);
        EXPECT_EQ(e.player, g.player);
        EXPECT_EQ(e.deals, g.deals);
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(e.final[s], g.finalScores[s]) << "seat " << s;
            EXPECT_EQ(e.place[s], g.places[s]) << "seat " << s;
            EXPECT_EQ(e.wins[s], g.seats[s].wins);
            EXPECT_EQ(e.dealIns[s], g.seats[s].dealIns);
            EXPECT_EQ(e.riichis[s], g.seats[s].riichis);
            EXPECT_EQ(e.calls[s], g.seats[s].calls);
            EXPECT_EQ(e.won[s], g.seats[s].won);
            EXPECT_EQ(e.paid[s], g.seats[s].paid);
        }
    }
}

// A record that gives its date at the end of its title's second line is
// listed under it, not under the file's time (which a copy changes).
TEST(RecordLibraryTest, TheRecordsOwnDateStandsOverTheFilesTime) {
    const std::string golden = Golden("random-0");
    const std::string title = "mahjong-sim --seed 202, game 0";
    // Guards the replacement below: find would return npos if the title were absent, and replace
    // would then throw.
    ASSERT_NE(std::string::npos, golden.find(title));
    // Each subtitle replaces the title text. A date of "file" means the summary's preset date must
    // survive, that is, no date was taken from the record. Only a date set apart by ", " at the
    // end, or standing alone, is accepted. Run-together text, a missing colon or a letter in the
    // date leaves the preset.
    const struct {
        const char* subtitle;
        const char* date;
    } cases[] = {
        {"mahjong-sim --seed 202, game 0, 2026-12-14 22:40", "2026-12-14 22:40"},
        {"2025-01-02 03:04", "2025-01-02 03:04"},
        {"mahjong-sim --seed 202, game 0", "file"},
        {"game 0,2026-12-14 22:40", "file"},  // not set apart
        {"2026-12-14 2240", "file"},
        {"2026-1x-14 22:40", "file"},
    };
    for (const auto& c : cases) {
        GameSummary g;
        // "file" is preset to stand for the date taken from the file, which SummariseRecord must
        // leave alone when the record gives no usable date.
        g.date = "file";
        std::string text = golden;
        text.replace(text.find(title), title.size(), c.subtitle);
        SummariseRecord(text, g);
        // An unusable date never makes the record damaged.
        EXPECT_TRUE(g.Sound()) << c.subtitle;
        EXPECT_EQ(c.date, g.date) << c.subtitle;
    }
}

// Equal scores share the better place, and the next place after a tie is skipped. In the third
// case, -100 is lowest and gets 4, 100 gets 3, and both 50000s get 1.
TEST(RecordLibraryTest, EqualScoresShareTheBetterPlace) {
    const struct {
        int32_t scores[4];
        int32_t places[4];
    } cases[] = {
        {{25000, 25000, 25000, 25000}, {1, 1, 1, 1}},
        {{40000, 30000, 30000, 0}, {1, 2, 2, 4}},
        {{-100, 50000, 50000, 100}, {4, 1, 1, 3}},
    };
    for (const auto& c : cases) {
        int32_t places[4];
        PlacesOf(c.scores, places);
        EXPECT_EQ(std::vector<int32_t>(c.places, c.places + 4), std::vector<int32_t>(places, places + 4));
    }
}

// A small sound game of two deals: a riichi by seat 1 that seat 0's ron on
// another tile ends, then a drawn deal.
const std::string kDeal1 =
    R"([[0,0,0],[25000,25000,25000,25000],[15],[],)"
    R"([11,12,13,14,15,16,17,18,19,21,22,23,24],[25],[60],)"
    R"([31,32,33,34,35,36,37,38,39,41,42,43,44],[26],["r26",32],)"
    R"([11,12,13,14,15,16,17,18,19,21,22,23,24],[27],[60],)"
    R"([31,32,33,34,35,36,37,38,39,41,42,43,44],[28],[60],)"
    R"j(["和了",[3000,-2000,0,0],[0,1,0,"30符2飜2000点","立直(1飜)"]]])j";
// Starts from kDeal1's outcome. Seat 0 has 25000 + 3000 = 28000. Seat 1 has 25000 - 2000 - 1000
// for its stick = 22000. The draw's payments add to zero, so the final scores are 29500, 20500,
// 26500 and 23500.
const std::string kDeal2 =
    R"([[1,0,0],[28000,22000,25000,25000],[15],[],)"
    R"([11,12,13,14,15,16,17,18,19,21,22,23,24],[],[],)"
    R"([31,32,33,34,35,36,37,38,39,41,42,43,44],[],[],)"
    R"([11,12,13,14,15,16,17,18,19,21,22,23,24],[],[],)"
    R"([31,32,33,34,35,36,37,38,39,41,42,43,44],[],[],)"
    R"(["流局",[1500,-1500,1500,-1500]]])";
// Seat 1 declares riichi and seat 0 wins on the declaring discard: the stick
// stays down and goes to the winner.
const std::string kRonOnRiichi =
    R"([[0,0,0],[25000,25000,25000,25000],[15],[],)"
    R"([11,12,13,14,15,16,17,18,19,21,22,23,24],[25],[60],)"
    R"([31,32,33,34,35,36,37,38,39,41,42,43,44],[26],[32,"r26"],)"
    R"([11,12,13,14,15,16,17,18,19,21,22,23,24],[27],[60],)"
    R"([31,32,33,34,35,36,37,38,39,41,42,43,44],[28],[60],)"
    R"j(["和了",[4000,-3000,0,0],[0,1,0,"30符3飜3000点","平和(1飜)"]]])j";
// Wraps deals into the smallest record the library accepts: a title, four names, a rule and a log.
// The names can be replaced to build damaged records.
std::string Game(const std::string& deals, const std::string& names = R"(["あなた","b","c","d"])") {
    return R"({"title":["t",""],"name":)" + names + R"(,"rule":{"disp":"東"},"log":[)" + deals + "]}";
}

// damagedDeal is -1 when the damage is found before any deal is read, and otherwise the 0-based
// index of the first bad deal. Worked cases: kDeal1's win takes 3000 while seat 1 pays 2000, the
// 1000 difference being the riichi stick. Paying only 1000 leaves 2000 made from nothing. In "five
// of a kind", tile 11 appears once in each of two hands, once as seat 0's draw and twice among the
// indicators, which makes five.
TEST(RecordLibraryTest, ADamagedRecordIsListedWithItsReason) {
    const std::string good = Game(kDeal1 + "," + kDeal2);
    const struct {
        const char* what;
        std::string text;
        RecordDamage damage;
        int32_t deal;
    } cases[] = {
        {"sound", good, RecordDamage::kNone, -1},
        {"empty", "", RecordDamage::kNotJson, -1},
        {"garbage", "\x01\xff{{[[", RecordDamage::kNotJson, -1},
        {"truncated", good.substr(0, good.size() / 2), RecordDamage::kNotJson, -1},
        {"an array", "[1,2,3]", RecordDamage::kNotJson, -1},
        {"three names", Game(kDeal1, R"(["あなた","b","c"])"), RecordDamage::kNoNames, -1},
        {"a number for a name", Game(kDeal1, R"(["あなた","b","c",4])"), RecordDamage::kNoNames, -1},
        {"no log", R"({"name":["a","b","c","d"]})", RecordDamage::kNoDeals, -1},
        {"no deals", Game(""), RecordDamage::kNoDeals, -1},
        {"a deal cut short", Game(kDeal1 + ",[[1,0,0],[1,2,3,4]]"), RecordDamage::kBadDeal, 1},
        {"a result without its win", Game(Replace(kDeal1, R"j(,[0,1,0,"30符2飜2000点","立直(1飜)"])j", "")),
         RecordDamage::kBadDeal, 0},
        {"a winner out of range", Game(Replace(kDeal1, "[0,1,0,", "[7,1,0,")), RecordDamage::kBadDeal, 0},
        // The second deal's scores do not follow from the first deal's payments.
        {"scores that do not follow", Game(kDeal1 + "," + Replace(kDeal2, "[28000,22000", "[29000,22000")),
         RecordDamage::kScoresDontFollow, 1},
        // A stick off a seat that never declared riichi.
        {"a stick from nowhere", Game(kDeal1 + "," + Replace(kDeal2, "25000,25000],[15]", "25000,24000],[15]")),
         RecordDamage::kScoresDontFollow, 1},
        {"sticks from nowhere", Game(kDeal1 + "," + Replace(kDeal2, "[1,0,0]", "[1,0,2]")),
         RecordDamage::kScoresDontFollow, 1},
        {"a win that pays more than it takes", Game(Replace(kDeal1, "[3000,-2000", "[3000,-1000")),
         RecordDamage::kScoresDontFollow, 0},
        {"a draw that makes points", Game(Replace(kDeal2, "[1500,-1500,1500,-1500]", "[1500,-1500,1500,1500]")),
         RecordDamage::kScoresDontFollow, 0},
        {"five of a kind", Game(Replace(Replace(kDeal1, "[25],[60]", "[11],[60]"), "[15],[]", "[11,11],[]")),
         RecordDamage::kTooManyTiles, 0},
        {"five of a kind among the indicators", Game(Replace(kDeal1, "[15],[]", "[11],[11,11]")),
         RecordDamage::kTooManyTiles, 0},
    };
    // Each case starts from a fresh summary.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameSummary g;
        SummariseRecord(c.text, g);
        EXPECT_EQ(c.damage, g.damage) << RecordDamageText(g.damage);
        EXPECT_EQ(c.deal, g.damagedDeal);
        // A damaged record reports no deals and always has a non-empty reason.
        if (!g.Sound()) {
            EXPECT_EQ(0, g.deals);
            EXPECT_STRNE("", RecordDamageText(g.damage));
        }
    }
}

// These are the figures worked out for kDeal2 above. Seat 0's 3000 won counts the stick it took,
// while seat 1 is charged only its 2000 payment.
TEST(RecordLibraryTest, TheSmallGameAddsUp) {
    GameSummary g;
    SummariseRecord(Game(kDeal1 + "," + kDeal2), g);
    ASSERT_TRUE(g.Sound()) << RecordDamageText(g.damage);
    EXPECT_EQ(std::vector<int32_t>({29500, 20500, 26500, 23500}), std::vector<int32_t>(g.finalScores, g.finalScores + 4));
    EXPECT_EQ(std::vector<int32_t>({1, 4, 2, 3}), std::vector<int32_t>(g.places, g.places + 4));
    EXPECT_EQ(0, g.player);
    EXPECT_EQ(1, g.seats[0].wins);
    EXPECT_EQ(3000, g.seats[0].won);
    EXPECT_EQ(1, g.seats[1].dealIns);
    EXPECT_EQ(2000, g.seats[1].paid);
    EXPECT_EQ(1, g.seats[1].riichis);  // its stick went to seat 0's win
}

// A deal check returns true to accept a deal. This one refuses the deal whose kyoku is 1, which is
// the small game's second deal. It writes its reason only when given somewhere to put it, since
// why may be null.
bool refuseSecondDeal(const RecordDeal& d, std::string* why) {
    if (d.kyoku != 1) return true;
    if (why) *why = "second deal";
    return false;
}

// The riichi discard "r26" comes after 32 here, so the ron takes it. The stick still leaves seat 1
// (21000), and seat 0's 4000 includes it.
TEST(RecordLibraryTest, ARiichiWonOnItsDiscardStillPutsItsStickDown) {
    GameSummary g;
    SummariseRecord(Game(kRonOnRiichi), g);
    ASSERT_TRUE(g.Sound()) << RecordDamageText(g.damage);
    EXPECT_EQ(std::vector<int32_t>({29000, 21000, 25000, 25000}), std::vector<int32_t>(g.finalScores, g.finalScores + 4));
    // Followed by a deal whose scores take no stick off the declarer: damaged.
    SummariseRecord(Game(kRonOnRiichi + "," + Replace(kDeal2, "[28000,22000,", "[29000,22000,")), g);
    EXPECT_EQ(RecordDamage::kScoresDontFollow, g.damage);
    SummariseRecord(Game(kRonOnRiichi + "," + Replace(kDeal2, "[28000,22000,", "[29000,21000,")), g);
    EXPECT_TRUE(g.Sound()) << RecordDamageText(g.damage);
}

// The check is a single installed function shared by every summary. It is removed before any
// expectation, so later tests see none. Without it, the same record reads as sound.
TEST(RecordLibraryTest, TheInstalledDealCheckCanRefuseADeal) {
    SetRecordDealCheck(refuseSecondDeal);
    GameSummary g;
    SummariseRecord(Game(kDeal1 + "," + kDeal2), g);
    SetRecordDealCheck(nullptr);
    EXPECT_EQ(RecordDamage::kReplayFailed, g.damage);
    EXPECT_EQ(1, g.damagedDeal);
    SummariseRecord(Game(kDeal1 + "," + kDeal2), g);
    EXPECT_TRUE(g.Sound());
}

using RecordFilesTest = InTempDir;

TEST_F(RecordFilesTest, FilesAreFoundNewestFirstAndOddOnesReadAsDamaged) {
    fs::create_directory("logs");
    const std::string good = Game(kDeal1 + "," + kDeal2);
    WriteFile("logs/20990101-120000.json", good);
    WriteFile("logs/20990101-120000-1.json", good);
    WriteFile("logs/20990101-120000-12.json", good);
    WriteFile("logs/20981231-235959.json", good);
    WriteFile("logs/notes.txt", "not a record");
    WriteFile("logs/20990101-120000.json.Ab12Cd", good);  // a record being written
    WriteFile("logs/empty.json", "");
    fs::create_directory("logs/folder.json");
    fs::create_symlink("nowhere.json", "logs/dangling.json");
    // A FIFO would block a plain open-and-read. Expecting kUnreadable, and finding the pipe still
    // a FIFO afterwards, shows it is judged without being read.
    ASSERT_EQ(0, mkfifo("logs/pipe.json", 0644));
    // Larger than any record: refused by its size, never read.
    {
        const int fd = open("logs/huge.json", O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        // ftruncate sets the size one byte past kRecordFileMax without writing the bytes.
        ASSERT_EQ(0, ftruncate(fd, static_cast<off_t>(kRecordFileMax) + 1));
        close(fd);
    }
    // Files not named by the game sort by when they were written.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 30);
    // Thirty years back puts these two behind every other timed file in the list.
    for (const char* f : {"logs/empty.json", "logs/huge.json"}) fs::last_write_time(f, old);

    const std::vector<RecordFile> files = ListRecordFiles("logs");
    std::vector<std::string> names;
    for (const RecordFile& f : files) names.push_back(f.fileName);
    // Checked first so the slices of four from the front and three from the back stay in range.
    ASSERT_GE(names.size(), 9u);
    const std::vector<std::string> newest(names.begin(), names.begin() + 4);
    EXPECT_EQ(std::vector<std::string>({"20990101-120000-12.json", "20990101-120000-1.json", "20990101-120000.json",
                                        "20981231-235959.json"}),
              newest);
    // Without a time (a link to nothing) a file sorts last.
    EXPECT_EQ(std::vector<std::string>({"huge.json", "empty.json", "dangling.json"}),
              std::vector<std::string>(names.end() - 3, names.end()));
    EXPECT_EQ(9u, names.size());

    const std::map<std::string, RecordDamage> expected = {
        {"20990101-120000.json", RecordDamage::kNone},   {"folder.json", RecordDamage::kUnreadable},
        {"dangling.json", RecordDamage::kUnreadable},     {"pipe.json", RecordDamage::kUnreadable},
        {"huge.json", RecordDamage::kTooLarge},            {"empty.json", RecordDamage::kNotJson},
    };
    // Every listed file, sound or not, yields a summary that carries its path.
    for (const RecordFile& f : files) {
        const GameSummary g = ReadGameSummary(f);
        EXPECT_EQ(f.path, g.path);
        if (auto it = expected.find(f.fileName); it != expected.end()) {
            EXPECT_EQ(it->second, g.damage) << f.fileName;
        }
    }
    // files[2] is 20990101-120000.json. Game's title gives no date, so the date comes from the
    // name, in the form YYYY-MM-DD HH:MM.
    const GameSummary first = ReadGameSummary(files[2]);
    EXPECT_EQ("2099-01-01 12:00", first.date);
    // Reading changes nothing in logs/.
    EXPECT_EQ(good, ReadFile("logs/20990101-120000.json"));
    EXPECT_TRUE(fs::is_fifo("logs/pipe.json"));
    EXPECT_EQ(static_cast<uintmax_t>(kRecordFileMax) + 1, fs::file_size("logs/huge.json"));
}

// A folder that does not exist gives an empty list rather than an error.
TEST_F(RecordFilesTest, AMissingFolderHoldsNoRecords) { EXPECT_TRUE(ListRecordFiles("logs").empty()); }

// The statistics over a fixed set of records against the test's own sums.
TEST(RecordStatsTest, FiguresEqualTheOnesWorkedOutFromTheJson) {
    // The seven golden records are followed by one record that is not JSON. That one must count as
    // damaged, not as a game.
    std::vector<GameSummary> games;
    std::vector<Expected> expected;
    for (const char* name : kGolden) {
        const std::string text = Golden(name);
        games.emplace_back();
        SummariseRecord(text, games.back());
        expected.push_back(Work(text));
    }
    games.emplace_back();
    SummariseRecord("not a record", games.back());

    const RecordStats st = ComputeRecordStats(games.data(), games.size());
    int played = 0, deals = 0, placeCount[4] = {}, wins = 0, dealIns = 0, riichis = 0, calls = 0;
    double places = 0, scores = 0, won = 0, paid = 0;
    // Per rival name: games shared, games the player placed above them, the player's summed
    // places, and the rival's summed places.
    std::map<std::string, std::array<double, 4>> rivals;  // games, above, player's places, theirs
    std::vector<int> recent;
    for (size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        const int p = e.player;
        // Records without the player add nothing to the figures. The library counts them in
        // withoutPlayer instead; two of the golden records are such.
        if (p < 0) continue;
        ++played;
        deals += e.deals;
        ++placeCount[e.place[p] - 1];
        places += e.place[p];
        scores += e.final[p];
        wins += e.wins[p], dealIns += e.dealIns[p], riichis += e.riichis[p], calls += e.calls[p];
        won += e.won[p], paid += e.paid[p];
        // Games are listed newest first, so inserting each at the front leaves recent ordered
        // oldest first.
        recent.insert(recent.begin(), e.place[p]);
        for (int s = 0; s < 4; ++s) {
            if (s == p) continue;
            // Rivals are keyed by name, so the same name in different games is merged.
            auto& r = rivals[games[i].names[s]];
            r[0] += 1, r[1] += e.place[p] < e.place[s], r[2] += e.place[p], r[3] += e.place[s];
        }
    }
    ASSERT_EQ(5, played);
    EXPECT_EQ(played, st.games);
    EXPECT_EQ(deals, st.deals);
    EXPECT_EQ(1, st.damaged);
    EXPECT_EQ(2, st.withoutPlayer);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(placeCount[k], st.placeCounts[k]);
    EXPECT_DOUBLE_EQ(places / played, st.averagePlace);
    EXPECT_DOUBLE_EQ(scores / played, st.averageScore);
    // Rates are per deal. The averages for won and paid are per win and per deal-in respectively.
    EXPECT_DOUBLE_EQ(double(wins) / deals, st.winRate);
    EXPECT_DOUBLE_EQ(double(dealIns) / deals, st.dealInRate);
    EXPECT_DOUBLE_EQ(double(riichis) / deals, st.riichiRate);
    EXPECT_DOUBLE_EQ(double(calls) / deals, st.callRate);
    EXPECT_DOUBLE_EQ(won / wins, st.averageWon);
    EXPECT_DOUBLE_EQ(paid / dealIns, st.averagePaid);
    EXPECT_EQ(recent, std::vector<int>(st.recent, st.recent + st.recentCount));
    ASSERT_EQ(rivals.size(), st.rivals.size());
    for (size_t i = 0; i < st.rivals.size(); ++i) {
        const RivalFigures& r = st.rivals[i];
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(rivals.count(r.name));
        const auto& x = rivals[r.name];
        EXPECT_EQ(x[0], r.games);
        EXPECT_EQ(x[1], r.playerAbove);
        EXPECT_DOUBLE_EQ(x[2] / x[0], r.playerPlace);
        EXPECT_DOUBLE_EQ(x[3] / x[0], r.rivalPlace);
        // Rivals are listed with the most shared games first.
        if (i > 0) {
            EXPECT_GE(st.rivals[i - 1].games, r.games);
        }
    }
}

// Sixty games with places cycling 1, 2, 3, 4, listed newest first. Only the newest kRecentGames
// are kept. The oldest of those, games[49], comes first, and the newest, games[0], comes last.
TEST(RecordStatsTest, TheLatestFiftyPlacesAreKeptOldestFirst) {
    std::vector<GameSummary> games(60);
    for (size_t i = 0; i < games.size(); ++i) {
        GameSummary& g = games[i];  // newest first
        g.player = 0;
        g.deals = 1;
        g.places[0] = 1 + static_cast<int32_t>(i % 4);
    }
    const RecordStats st = ComputeRecordStats(games.data(), games.size());
    ASSERT_EQ(kRecentGames, st.recentCount);
    EXPECT_EQ(games[49].places[0], st.recent[0]);
    EXPECT_EQ(games[0].places[0], st.recent[kRecentGames - 1]);
    // No games give zero figures; the rates are 0.0 rather than a division by zero.
    const RecordStats none = ComputeRecordStats(nullptr, 0);
    EXPECT_EQ(0, none.games);
    EXPECT_EQ(0.0, none.winRate);
    EXPECT_EQ(0, none.recentCount);
}

}  // namespace

// With the replay's check installed, as the game installs it, the golden
// records stay sound and a discard of a tile the hand never held makes the
// record damaged at that deal.
TEST(RecordLibraryTest, TheReplaysCheckFindsAnImpossibleDeal) {
    // CheckRecordDealPlays replays each deal's plays. All golden records must pass it.
    SetRecordDealCheck(CheckRecordDealPlays);
    GameSummary g;
    for (const char* name : kGolden) {
        SummariseRecord(Golden(name), g);
        EXPECT_TRUE(g.Sound()) << name << ": " << RecordDamageText(g.damage);
    }
    // The first deal's first discard of 柏木 (no 3m in the hand, a 4s drawn).
    const std::string text = Golden("chars-0");
    // Guards the replacement: the first discard of that list becomes 13, a tile that hand never
    // held.
    ASSERT_NE(std::string::npos, text.find("[60,39,60,60,21"));
    SummariseRecord(Replace(text, "[60,39,60,60,21", "[13,39,60,60,21"), g);
    // Removed before the expectations, so a failure cannot leave it installed for other tests.
    SetRecordDealCheck(nullptr);
    EXPECT_EQ(RecordDamage::kReplayFailed, g.damage);
    EXPECT_EQ(0, g.damagedDeal);
}

// The list and the viewer judge a record's red fives alike: what the rule
// says is held to, and a rule that says nothing usable (not an object, a
// count out of range) leaves the fives counted by kind.
TEST(RecordLibraryTest, TheListAndTheViewerJudgeRedFivesAlike) {
    // The hand is found verbatim. oneRed and twoRed swap one or two of its tiles, and the rule's
    // red-five counts start at zero.
    const std::string plain = Golden("chars-0");
    const std::string hand = "[12,13,14,17,25,25,26,27,29,34,36,37,42]";
    ASSERT_NE(std::string::npos, plain.find(hand));
    const std::string oneRed = Replace(plain, hand, "[12,13,14,17,52,25,26,27,29,34,36,37,42]");
    const std::string twoRed = Replace(plain, hand, "[12,13,14,17,52,52,26,27,29,34,36,37,42]");
    // The rule must appear exactly so for the replacements below to change it.
    const std::string rule = R"("rule":{"disp":"南喰","aka":0,"aka51":0,"aka52":0,"aka53":0})";
    ASSERT_NE(std::string::npos, plain.find(rule));
    // sound states the verdict both readers must give. A rule that is not an object, a count
    // outside the allowed range, or no rule at all makes the fives count by kind, so the record
    // stays sound.
    const struct {
        const char* what;
        std::string text;
        bool sound;
    } cases[] = {
        {"no red five", plain, true},
        {"a red five the rule leaves out", oneRed, false},
        {"two red fives, the rule one", Replace(twoRed, R"("aka52":0)", R"("aka52":1)"), false},
        {"a rule that is a number", Replace(twoRed, rule, R"("rule":5)"), true},
        {"a count out of range", Replace(twoRed, R"("aka52":0)", R"("aka52":9)"), true},
        {"no rule", Replace(twoRed, rule + ",", ""), true},
    };
    SetRecordDealCheck(CheckRecordDealPlays);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameSummary g;
        SummariseRecord(c.text, g);
        ReplayGame game;
        std::string why;
        // The viewer's loader must reach the same verdict as the list's summary for the same text.
        const bool shown = LoadReplayGame(c.text, game, &why);
        EXPECT_EQ(c.sound, g.Sound()) << RecordDamageText(g.damage);
        EXPECT_EQ(c.sound, shown) << why;
        // A record refused over red fives is always reported as too many tiles.
        if (!c.sound) {
            EXPECT_EQ(RecordDamage::kTooManyTiles, g.damage);
        }
    }
    // Removed so later tests run without the replay's check.
    SetRecordDealCheck(nullptr);
}
