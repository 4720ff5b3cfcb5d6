// The mahjong-score command: output fields, exit statuses and messages.
#include "score_command.h"

#include <gtest/gtest.h>

#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/option_fields.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

struct Result {
    int status;
    std::string out, err;
};

Result Score(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = RunScoreCommand(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace

TEST(ScoreCommand, JsonOfAWin) {
    Result r = Score({"--json", "--ron", "--riichi", "--seat", "S", "--dora", "1m", "--ura", "7s",
                    "--honba", "1", "--sticks", "1", "234m567p234s88s67s5s"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"win\": true, \"shape\": \"standard\", \"yaku\": [{\"name\": \"立直\", \"han\": 1}, "
              "{\"name\": \"平和\", \"han\": 1}, {\"name\": \"断ヤオ\", \"han\": 1}, {\"name\": \"ドラ\", \"han\": 3}], "
              "\"han\": 6, \"fu\": 30, \"fu_lines\": [{\"name\": \"副底\", \"fu\": 20}, {\"name\": \"加符\", \"fu\": 10}, "
              "{\"name\": \"両面\", \"fu\": 0}], \"limit\": \"ハネ満\", \"points\": 12000, "
              "\"payments\": {\"discarder\": 12300}, \"bonus\": 1000}\n");
}

TEST(ScoreCommand, PaymentsByWinner) {
    struct Case {
        std::vector<std::string> args;
        std::string payments;
    } cases[] = {
        {{"--json", "234m567p234s88s67s5s"}, "\"payments\": {\"each\": 1300}"},
        {{"--json", "--seat", "W", "234m567p234s88s67s5s"}, "\"payments\": {\"dealer\": 1300, \"others\": 700}"},
        {{"--json", "--seat", "N", "--honba", "2", "--rule", "KazoeYakuman=1", "1112345678999m5m"},
         "\"payments\": {\"dealer\": 16200, \"others\": 8200}"},
    };
    for (const Case& c : cases) {
        Result r = Score(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.payments), std::string::npos) << r.out;
    }
}

TEST(ScoreCommand, ShapesMeldsAndOptions) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string fragment;
    } cases[] = {
        {{"--json", "19m19p19s1234567z1m"}, 0, "\"shape\": \"kokushi\", \"yaku\": [{\"name\": \"国士無双\", \"han\": 100}]"},
        {{"--json", "2288m3366p445577s"}, 0, "\"shape\": \"chiitoitsu\""},
        {{"--json", "11112223334466m"}, 0, "\"limit\": \"倍満\""},  // a split the greedy orders miss
        {{"--json", "--first-turn", "--rule", "ShiisanPuutaa=1", "147m258p369s1234z4z"}, 0,
         "\"shape\": \"shiisanpuutaa\", \"yaku\": [{\"name\": \"十三不搭\""},
        {{"--json", "--ron", "--pon", "777p", "123m789s11s23s4s"}, 1, "{\"win\": false, \"shape\": \"standard\"}"},
        {{"--json", "--ron", "--chi", "234m", "567p234s88s67s5s"}, 0, "\"yaku\": [{\"name\": \"断ヤオ\", \"han\": 1}]"},
        {{"--json", "--ron", "--chi", "234m", "--rule", "Kuitan=0", "567p234s88s67s5s"}, 1, "\"win\": false"},
        {{"--json", "--ankan", "1111m", "2345678999m5m"}, 0, "\"name\": \"清一色\""},
        {{"--json", "--ankan", "0555p", "--rule", "RedPinCount=2", "234m234s88s67s5s"}, 0, "{\"name\": \"ドラ\", \"han\": 2}"},
        {{"--json", "--minkan", "2222m", "--rinshan", "--dora", "1z3p", "345m567p88s67s5s"}, 0, "\"name\": \"嶺上開花\""},
        {{"--json", "--last-tile", "--ron", "--win", "5s", "234m567p234s5s88s67s"}, 0, "{\"name\": \"河底撈魚\", \"han\": 1}"},
        {{"--json", "123m456p789s11z24s1s"}, 1, "\"shape\": \"none\""},
        // A wait on a kind whose four tiles the player holds is listed, and marked.
        {{"--json", "--waits", "1111222333466m"}, 0, "{\"waits\": [\"1m\", \"4m\", \"6m\"], \"dead\": [\"1m\"]}"},
        {{"--waits", "1111222333466m"}, 0, "waits: 1m(none left) 4m 6m\n"},
        {{"--json", "--waits", "1111234m456p789p9s"}, 0,
         "{\"discard\": \"9s\", \"waits\": [\"1m\", \"4m\"], \"dead\": [\"1m\"]}"},
        {{"--json", "--waits", "1111m23m456p789p99s"}, 0,  // one 1m thrown: the 1m wait lives
         "{\"discard\": \"1m\", \"waits\": [\"1m\", \"4m\", \"9s\"], \"dead\": []}"},
        {{"--json", "--waits", "--pon", "111m", "1m234m456p789p"}, 0, "\"dead\": [\"1m\"]"},
        {{"--json", "--waits", "123m456p789s11z99s0m"}, 0,
         "{\"discards\": [{\"discard\": \"0m\", \"waits\": [\"6s\", \"9s\", \"1z\"], \"dead\": []}]}"},
        {{"--waits", "123m456p789s1z2z3z4z"}, 1, "waits: (none)"},
    };
    for (const Case& c : cases) {
        Result r = Score(c.args);
        std::string shown;
        for (auto& a : c.args) shown += a + " ";
        EXPECT_EQ(r.status, c.status) << shown << r.err;
        EXPECT_NE(r.out.find(c.fragment), std::string::npos) << shown << "\n" << r.out;
    }
}

TEST(ScoreCommand, BadInputIsStatusTwoWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"123m456p789s11z8z"}, "unknown tile 8z"},
        {{"11111m456p789s11z"}, "5 copies of 1m"},
        {{"1111m456p789s11z1m", "--dora", "1m"}, "copies of 1m"},
        {{"123m456p789s11z"}, "11 tiles with 0 melds: expected 14"},
        {{"--pon", "777z", "123m456p789s11z5z"}, "12 tiles with 1 melds: expected 11"},
        {{"--win", "9p", "123m456p789s11z23s4s"}, "win tile 9p is not in the hand"},
        {{"--bogus", "123m"}, "unknown option \"--bogus\""},
        {{"--rule", "Nonsense=1", "123m"}, "unknown rule option \"Nonsense\""},
        {{"--rule", "ComSpeed=3", "123m"}, "unknown rule option \"ComSpeed\""},  // a preference
        {{"--rule", "Kuitan", "123m"}, "--rule needs Name=Value"},
        // Rule values: exactly what the settings file accepts.
        {{"--rule", "RenhouHan=0", "123m"}, "rule RenhouHan takes 1-999, not \"0\""},
        {{"--rule", "RenhouHan=1000", "123m"}, "rule RenhouHan takes 1-999, not \"1000\""},
        {{"--rule", "LastRound=7", "123m"}, "rule LastRound takes 0-3, not \"7\""},
        {{"--rule", "RedManCount=-1", "123m"}, "rule RedManCount takes 0-4"},
        {{"--rule", "Kuitan=2", "123m"}, "rule Kuitan takes 0 or 1"},
        {{"--rule", "NotenDealerLoses[2]=5", "123m"}, "rule NotenDealerLoses[2] takes 0 or 1"},
        {{"--rule", "Kuitan=1x", "123m"}, "rule Kuitan takes 0 or 1, not \"1x\""},
        {{"--rule", "RenhouHan=99999999999", "123m"}, "rule RenhouHan takes 1-999"},
        // Whatever an argument holds, the message stays on one line.
        {{"--bogus\nmore", "123m"}, "unknown option \"--bogus\\nmore\""},
        {{"--seat", "E\n", "123m"}, "--seat must be E, S, W or N, not \"E\\n\""},
        {{"--rule", "Kuitan=1\n", "123m"}, "not \"1\\n\""},
        {{"123m\n456p"}, "\\n"},
        {{"123m456p789s11z1z", "2m\x1b[2J"}, "\"2m\\x1b[2J\""},
        // Situations no game can reach.
        {{"--first-turn", "--riichi", "234m567p234s88s67s5s"}, "--first-turn with --riichi"},
        {{"--first-turn", "--double-riichi", "234m567p234s88s67s5s"}, "--first-turn with --double-riichi"},
        {{"--dora", "1m2m", "234m567p234s88s67s5s"}, "--dora: 2 indicators"},
        {{"--ankan", "1111z", "--dora", "1m2m3m", "234m567p88s67s5s"}, "--dora: 3 indicators"},
        {{"--riichi", "--ura", "1m2m", "234m567p234s88s67s5s"}, "--ura: 2 indicators"},
        {{"--chi", "135m", "123m456p789s11z"}, "not a run"},
        {{"--seat", "X", "123m"}, "--seat must be E, S, W or N"},
        {{}, "no TILES given"},
        // More tiles than a hand holds, refused before any reaches the hand.
        {{"--waits", "1112345678999m12p"}, "15 tiles with 0 melds: --waits needs 13 or 14"},
        {{"--waits", "1112345678999m123p"}, "16 tiles with 0 melds: --waits needs 13 or 14"},
        {{"--waits", "1112345678999m123456789p"}, "22 tiles with 0 melds"},
        {{"--waits", "--pon", "777z", "1112345678999m"}, "13 tiles with 1 melds: --waits needs 10 or 11"},
        // Numbers as written: no white space or plus sign before them.
        {{"--honba", " 1", "234m567p234s88s67s5s"}, "--honba needs a number 0-1000, not \" 1\""},
        {{"--sticks", "\t1", "234m567p234s88s67s5s"}, "--sticks needs a number 0-1000, not \"\\x091\""},
        {{"--honba", "+1", "234m567p234s88s67s5s"}, "not \"+1\""},
        {{"--honba", "99999999999999999999", "234m567p234s88s67s5s"}, "--honba needs a number 0-1000"},
        {{"--rule", "Kuitan= 1", "123m"}, "rule Kuitan takes 0 or 1, not \" 1\""},
        {{"--rule", "LastRound=\n2", "123m"}, "rule LastRound takes 0-3, not \"\\n2\""},
    };
    for (const Case& c : cases) {
        Result r = Score(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

// Rules kept on only with another are off without it, as in the game.
TEST(ScoreCommand, RuleTies) {
    // Riichi with a concealed kan: the second ura indicator (4p) makes the 5p a kan ura dora.
    const std::vector<std::string> kanUra = {"--json", "--riichi", "--ankan", "1111z", "--dora", "8m8m",
                                             "--ura", "8m4p", "345m567p88s67s5s"};
    const std::string kanUraDora = "{\"name\": \"ドラ\", \"han\": 1}";
    // Four triplets in a row, one of them called.
    const std::vector<std::string> renkou = {"--json", "--pon", "444m", "111222333m5p5p"};
    // The wheel in bamboo.
    const std::vector<std::string> wheel = {"--json", "22334455667788s"};
    struct Case {
        const std::vector<std::string>* hand;
        std::vector<std::string> rules;
        std::string yaku;
        bool counted;
    } cases[] = {
        {&kanUra, {}, kanUraDora, true},
        {&kanUra, {"UraDora=0"}, kanUraDora, false},
        {&kanUra, {"KanDora=0"}, kanUraDora, false},
        {&kanUra, {"KanUraDora=0"}, kanUraDora, false},
        {&renkou, {"SanRenkou=1", "SuuRenkou=1"}, "四連刻", true},
        {&renkou, {"SuuRenkou=1"}, "四連刻", false},
        {&wheel, {"Daisharin=1", "DaisharinOtherSuits=1"}, "大車輪", true},
        {&wheel, {"DaisharinOtherSuits=1"}, "大車輪", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args;
        for (const std::string& rule : c.rules) args.insert(args.end(), {"--rule", rule});
        args.insert(args.end(), c.hand->begin(), c.hand->end());
        std::string shown;
        for (auto& a : args) shown += a + " ";
        Result r = Score(args);
        EXPECT_EQ(r.status, 0) << shown << r.err;
        EXPECT_EQ(c.counted, r.out.find(c.yaku) != std::string::npos) << shown << "\n" << r.out;
    }
}

// --rule and the settings file share one validation: every rule option takes
// its default and the ends of its range, and nothing just outside them.
TEST(ScoreCommand, RuleValuesFollowTheFieldTable) {
    int rules = 0;
    for (const OptionField& f : OptionFields()) {
        if (!f.rule) continue;
        ++rules;
        const int32_t last = f.base + f.step * f.maxDigit;
        for (int32_t v : {f.defaultValue, f.base, last, f.base - 1, last + 1}) {
            const std::string rule = std::string(f.name) + "=" + std::to_string(v);
            Result r = Score({"--rule", rule, "234m567p234s88s67s5s"});
            EXPECT_EQ(r.status, OptionValueValid(f, v) ? 0 : 2) << rule << "\n" << r.err;
        }
    }
    EXPECT_GT(rules, 0);
}

TEST(ScoreCommand, TextOutput) {
    Result r = Score({"--ron", "234m567p234s88s67s5s"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("平和"), std::string::npos);
    EXPECT_NE(r.out.find("points: 2900 (discarder pays 2900)"), std::string::npos) << r.out;
}

// The scorer asks the engine a question built from its arguments alone:
// the table records and the settings record, filled with garbage first,
// change no answer and are left byte for byte as they were.
TEST(ScoreCommand, ReadsAndWritesNoTableRecord) {
    const std::vector<std::vector<std::string>> asks = {
        {"--json", "--ron", "--riichi", "--seat", "S", "--dora", "1m", "--ura", "7s", "--honba", "1", "--sticks", "1",
         "234m567p234s88s67s5s"},
        {"--ankan", "1111p", "--rinshan", "--dora", "4z8p", "--ura", "1s2s", "--riichi", "234m567p88s67s5s"},
        {"--first-turn", "--seat", "S", "19m19p19s1234567z1m"},
        {"--pon", "555z", "--ron", "--last-tile", "--honba", "2", "--sticks", "1", "123m456p789s2z2z"},
        {"--waits", "1112345678999m"},
        {"--waits", "--chi", "234p", "11123455m678s"},
        {"123m456p789s11z24s1s"},
    };
    struct Record {
        void* at;
        size_t size;
    };
    const Record records[] = {
        {seatState, sizeof seatState}, {tehai, sizeof tehai},       {kawa, sizeof kawa},
        {fuuroView, sizeof fuuroView}, {mentsuList, sizeof mentsuList}, {kanCount, sizeof kanCount},
        {Yama, sizeof Yama},           {Wanpai, sizeof Wanpai},     {&tableState, sizeof tableState},
        {&claimState, sizeof claimState}, {&winResult, sizeof winResult}, {&paymentTable, sizeof paymentTable},
        {paoFlag, sizeof paoFlag},     {&turnLists, sizeof turnLists}, {&optionRecord, sizeof optionRecord},
    };
    std::vector<Result> clean;
    ResetTableState();
    SetDefaultOptions(optionRecord);
    for (const auto& a : asks) clean.push_back(Score(a));
    for (unsigned char garbage : {0x00, 0x5a, 0xff}) {
        std::vector<std::string> before;
        for (const Record& r : records) {
            std::memset(r.at, garbage, r.size);
            before.emplace_back(static_cast<const char*>(r.at), r.size);
        }
        for (size_t i = 0; i < asks.size(); ++i) {
            const Result got = Score(asks[i]);
            EXPECT_EQ(got.status, clean[i].status) << asks[i].back() << " over " << int(garbage);
            EXPECT_EQ(got.out, clean[i].out) << asks[i].back() << " over " << int(garbage);
        }
        for (size_t i = 0; i < std::size(records); ++i)
            EXPECT_EQ(std::string(static_cast<const char*>(records[i].at), records[i].size), before[i])
                << "record " << i << " was written over " << int(garbage);
    }
    for (const Result& r : clean) EXPECT_LE(r.status, 1) << r.err;
    ResetTableState();
}
