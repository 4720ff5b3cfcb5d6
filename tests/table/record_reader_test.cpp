// Records are read from files a player may have edited or truncated: every
// damaged text is refused with a reason, nothing throws or reads out of
// range, and a good deal's entries come back as written.
#include <gtest/gtest.h>

#include <string>

#include "table/record_reader.h"

namespace {

const char* kDeal =
    R"([[1,2,1],[25000,24000,26000,24000],[15],[],)"
    R"([11,12,13,14,15,16,17,18,19,21,22,23,24],[25,"c252627",0],[60,"r21","k14141414"],)"
    R"([31,32,33,34,35,36,37,38,39,41,42,43,44],[51],[52],)"
    R"([11,12,13,14,15,16,17,18,19,21,22,23,24],["41p4141"],["414141a41"],)"
    R"([31,32,33,34,35,36,37,38,39,41,42,43,44],[],[],)"
    R"(["流局",[0,0,0,0]]])";

TEST(RecordReaderTest, AGoodDealReadsAsWritten) {
    const std::optional<Json> j = ParseJson(kDeal);
    ASSERT_TRUE(j);
    RecordDeal d;
    std::string why;
    ASSERT_TRUE(ReadRecordDeal(*j, d, &why)) << why;
    EXPECT_EQ(d.kyoku, 1);
    EXPECT_EQ(d.honba, 2);
    EXPECT_EQ(d.sticks, 1);
    EXPECT_EQ(d.scores[2], 26000);
    EXPECT_EQ(d.dora, std::vector<int32_t>{5});
    EXPECT_EQ(d.takes[0][1].kind, RecordEntry::kChi);
    EXPECT_EQ(d.takes[0][1].Called(), 15);
    EXPECT_EQ(d.takes[0][1].Source(0), 3);
    EXPECT_EQ(d.discards[0][0].kind, RecordEntry::kTsumogiri);
    EXPECT_EQ(d.discards[0][1].kind, RecordEntry::kRiichi);
    EXPECT_EQ(d.discards[0][2].kind, RecordEntry::kAddedKan);
    EXPECT_EQ(d.takes[1][0].tiles, (std::vector<int32_t>{69}));
    EXPECT_EQ(d.takes[2][0].kind, RecordEntry::kPon);
    EXPECT_EQ(d.takes[2][0].Source(2), 0);
    EXPECT_EQ(d.discards[2][0].kind, RecordEntry::kConcealedKan);
    EXPECT_EQ(d.result[0].text, "流局");
}

TEST(RecordReaderTest, DamagedTextIsRefusedNotTrusted) {
    const std::string deep(10000, '[');
    for (const std::string& text : {std::string(""), std::string("{"), std::string("[1,2"), std::string("\"\\u12G4\""),
                                    std::string("99999999999999999999999"), std::string("[1] x"), deep,
                                    std::string("\"a\x01\""), std::string("tru"), std::string("-")})
        EXPECT_FALSE(ParseJson(text)) << text.substr(0, 20);
    const std::optional<Json> ok = ParseJson(R"({"a":[1,-2,"\u00e9\u6771"],"b":null})");
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok->Get("a"))[2].text, "é東");
    EXPECT_EQ((*ok->Get("a"))[7].type, Json::kNull);  // out of range reads as nothing
}

TEST(RecordReaderTest, ADamagedDealIsRefusedWithAReason) {
    const std::string good = kDeal;
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const struct {
        std::string text;
        const char* what;
    } cases[] = {
        {"[]", "empty"},
        {with("[1,2,1]", "[1,2]"), "short head"},
        {with("[1,2,1]", "[99,2,1]"), "round out of range"},
        {with("[15]", "[]"), "no dora indicator"},
        {with("[15]", "[10]"), "tile code 10"},
        {with("[11,12,13,14,15,16,17,18,19,21,22,23,24],[25", "[11,12],[25"), "short hand"},
        {with("\"c252627\"", "\"c2526\""), "short chi"},
        {with("\"c252627\"", "\"x252627\""), "unknown letter"},
        {with("\"r21\"", "\"r2\""), "short riichi"},
        {with("\"r21\"", "\"c2\""), "odd digits"},
        {with("\"41p4141\"", "\"41p414141\""), "five-tile pon"},
        {with("[\"流局\",[0,0,0,0]]", "[]"), "no result"},
        {with("[\"流局\",[0,0,0,0]]", "[3]"), "a result that is not named"},
        {with("[25000,24000,26000,24000]", "[25000,\"x\",26000,24000]"), "score text"},
    };
    for (const auto& c : cases) {
        const std::optional<Json> j = ParseJson(c.text);
        ASSERT_TRUE(j) << c.what;
        RecordDeal d;
        std::string why;
        EXPECT_FALSE(ReadRecordDeal(*j, d, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}



// A dealer who keeps the deal on every draw (random players under the
// default rules) runs the repeat counter into the thousands: such a deal is
// the game's own record and reads.
TEST(RecordReaderTest, ALongRunOfRepeatsReads) {
    std::string text = kDeal;
    text.replace(text.find("[1,2,1]"), 7, "[7,1805,2]");
    const std::optional<Json> j = ParseJson(text);
    ASSERT_TRUE(j);
    RecordDeal d;
    std::string why;
    ASSERT_TRUE(ReadRecordDeal(*j, d, &why)) << why;
    EXPECT_EQ(1805, d.honba);
}
}  // namespace
