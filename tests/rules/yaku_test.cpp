// The yaku judge: a table of hands (winning tile last) with the ordinary
// and yakuman lists each should give, merged by id.
#include "rules/yaku.h"

#include <functional>

#include "rules_fixture.h"

namespace {

struct YakuCase {
    const char* name;
    const char* hand;
    WinKind winType;
    const char* ordinary;  // nullptr: the judge must refuse the win
    const char* yakuman;
    std::function<void(RulesTest&)> setup;
};

}  // namespace

class YakuTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
    }
    void Run(const YakuCase& c) {
        SCOPED_TRACE(c.name);
        bool won = Judge(c.hand, c.winType);
        if (!c.ordinary) {
            EXPECT_FALSE(won) << Ordinary() << " / " << Yakuman();
            return;
        }
        ASSERT_TRUE(won) << c.hand;
        EXPECT_EQ(Ordinary(), c.ordinary) << Sets();
        EXPECT_EQ(Yakuman(), c.yakuman) << Sets();
    }
};

#define MELD(type, tiles) [](RulesTest&) { AddMeld(type, tiles); }

namespace {
auto Opt(uint8_t OptionRecord::*field, uint8_t v = 1) {
    return [field, v](RulesTest&) { optionRecord.*field = v; };
}
}  // namespace

TEST_F(YakuTest, OrdinaryYaku) {
    const YakuCase cases[] = {
        {"pinfu tsumo", "234m567p234s88s67s5s", WinKind::Tsumo, "門前清模和1 平和1 断ヤオ1", "", nullptr},
        {"pinfu ron", "234m567p234s88s67s5s", WinKind::Ron, "平和1 断ヤオ1", "", nullptr},
        {"no pinfu on a closed wait", "234m567p234s88s57s6s", WinKind::Ron, "断ヤオ1", "", nullptr},
        {"iipeikou", "112233m456p55s78s9s", WinKind::Ron, "平和1 一盃口1", "", nullptr},
        {"dragon", "123m456p789s2s777z2s", WinKind::Ron, "役牌1", "", nullptr},
        {"double east", "123m456p789s111z2s2s", WinKind::Ron, "役牌2", "", nullptr},
        {"open tanyao", "567p234s88s67s5s", WinKind::Ron, "断ヤオ1", "", MELD(kChi, "234m")},
        {"open tanyao without kuitan", "567p234s88s67s5s", WinKind::Ron, nullptr, "",
         [](RulesTest&) { AddMeld(kChi, "234m"); optionRecord.Kuitan = 0; }},
        {"sanshoku closed", "123m123p123s789m5s5s", WinKind::Tsumo, "門前清模和1 三色同順2", "", nullptr},
        {"sanshoku open", "123m123p789m5s5s", WinKind::Ron, "三色同順1", "", MELD(kChi, "123s")},
        {"ittsu", "123456789m234p5s5s", WinKind::Tsumo, "門前清模和1 一気通貫2", "", nullptr},
        {"chanta", "123m789p123s999s5z5z", WinKind::Tsumo, "門前清模和1 全帯ヤオ2", "", nullptr},
        {"junchan", "123m789p123s999s1m1m", WinKind::Tsumo, "門前清模和1 純全帯ヤオ3", "", nullptr},
        {"open junchan chinitsu", "1111237899m9m", WinKind::Ron, "純全帯ヤオ2 清一色5", "", MELD(kChi, "789m")},
        {"toitoi sanankou", "555p777s999s1z1z", WinKind::Ron, "対々和2 三暗刻2", "", MELD(kPon, "222m")},
        {"regrouped triplets by tsumo", "1112223337895m5m", WinKind::Tsumo, "門前清模和1 三暗刻2 清一色6", "", nullptr},
        {"sanrenkou option", "1112223337895m5m", WinKind::Tsumo, "門前清模和1 三暗刻2 清一色6 三連刻2", "",
         Opt(&OptionRecord::SanRenkou)},
        {"regrouped triplet opened by ron", "11122333789m55m2m", WinKind::Ron, "清一色6", "", nullptr},
        {"honitsu ittsu east", "123456789m111z5z5z", WinKind::Tsumo, "門前清模和1 役牌2 一気通貫2 混一色3", "", nullptr},
        {"honour sets, number pair: no honitsu", "111222333555z5m5m", WinKind::Tsumo, "門前清模和1 役牌3 対々和2",
         "四暗刻100", nullptr},
        {"chiitoi honroutou", "1199m1199p11s5577z", WinKind::Tsumo, "門前清模和1 七対子2 混老頭2", "", nullptr},
        {"chiitoi tanyao", "2288m3366p445577s", WinKind::Tsumo, "門前清模和1 断ヤオ1 七対子2", "", nullptr},
        {"chiitoi tanyao without kuitan", "2288m3366p445577s", WinKind::Tsumo, "門前清模和1 断ヤオ1 七対子2", "",
         Opt(&OptionRecord::Kuitan, 0)},
        {"chiitoi honitsu", "1199m5588m1122z7z7z", WinKind::Tsumo, "門前清模和1 七対子2 混一色3", "", nullptr},
        {"shousangen", "234m111p555666z7z7z", WinKind::Tsumo, "門前清模和1 三暗刻2 小三元4", "", nullptr},
        {"shousangen with seat wind", "234m111z555666z7z7z", WinKind::Tsumo, "門前清模和1 役牌2 三暗刻2 混一色3 小三元4", "",
         nullptr},
        {"sankantsu", "999m4s4s", WinKind::Tsumo, "対々和2 三暗刻2 三槓子2", "",
         [](RulesTest&) { AddMeld(kMinkan, "2222m"); AddMeld(kAnkan, "5555p"); AddMeld(kAnkan, "7777s"); }},
        {"haitei", "234m567p234s88s67s5s", WinKind::Tsumo, "門前清模和1 平和1 断ヤオ1 海底模月1", "",
         [](RulesTest&) { for (auto& y : Yama) y.taken = 1; RecountWall(); }},
        {"houtei", "234m567p234s88s67s5s", WinKind::Ron, "平和1 断ヤオ1 河底撈魚1", "",
         [](RulesTest&) { for (auto& y : Yama) y.taken = 1; RecountWall(); }},
        {"rinshan", "234m567p234s88s67s5s", WinKind::Rinshan, "門前清模和1 平和1 断ヤオ1 嶺上開花1", "", nullptr},
        {"chankan", "234m567p234s88s67s5s", WinKind::Chankan, "平和1 断ヤオ1 槍槓1", "", nullptr},
        {"riichi ippatsu", "234m567p234s88s67s5s", WinKind::Ron, "立直1 平和1 断ヤオ1 一発1", "",
         [](RulesTest&) { seatState[0].isRiichi = 1; seatState[0].isIppatsu = 1; }},
        {"double riichi", "234m567p234s88s67s5s", WinKind::Ron, "平和1 断ヤオ1 ダブル立直2", "",
         [](RulesTest&) { seatState[0].isRiichi = 1; seatState[0].isDoubleRiichi = 1; }},
        {"renhou as han", "234m567p234s88s67s5s", WinKind::Ron, "平和1 断ヤオ1 人和5", "",
         [](RulesTest&) { optionRecord.Renhou = 1; seatState[0].hasDiscarded = 0; }},
        {"no yaku", "123m456p789s11s23s4s", WinKind::Ron, nullptr, "", MELD(kPon, "777p")},
    };
    for (const YakuCase& c : cases) {
        SetUp();
        if (c.setup) c.setup(*this);
        Run(c);
    }
}

TEST_F(YakuTest, Yakuman) {
    const YakuCase cases[] = {
        {"kokushi", "19m19p19s1234567z1m", WinKind::Tsumo, "門前清模和1", "国士無双100", nullptr},
        {"daisangen double east", "555z666z777z111z2m2m", WinKind::Tsumo, "門前清模和1 役牌2 対々和2", "四暗刻100 大三元100",
         nullptr},
        {"daisuushii", "111222333444z5m5m", WinKind::Tsumo, "門前清模和1 役牌2 対々和2 ドラ3", "四暗刻100 大四喜和100", nullptr},
        {"shousuushii", "123m111222333z4z4z", WinKind::Tsumo, "門前清模和1 役牌2 全帯ヤオ2 三暗刻2 混一色3 ドラ2", "小四喜和100", nullptr},
        {"tsuuiisou", "111222333555z7z7z", WinKind::Tsumo, "門前清模和1 役牌3 対々和2 混老頭2", "四暗刻100 字一色100", nullptr},
        {"ryuuiisou", "234234666888s6z6z", WinKind::Tsumo, "門前清模和1 一盃口1", "緑一色100", nullptr},
        {"chinroutou", "111999m111999p1s1s", WinKind::Tsumo, "門前清模和1 対々和2", "四暗刻100 清老頭100", nullptr},
        {"chuuren", "1112345678999m5m", WinKind::Tsumo, "門前清模和1 清一色6", "九蓮宝燈100", nullptr},
        {"tenhou", "234m567p234s88s67s5s", WinKind::Tsumo, "門前清模和1 平和1 断ヤオ1", "天和100",
         [](RulesTest&) { seatState[0].hasDiscarded = 0; }},
        {"chiihou", "234m567p234s88s67s5s", WinKind::Tsumo, "門前清模和1 平和1 断ヤオ1", "地和100",
         [](RulesTest&) { seatState[0].hasDiscarded = 0; seatState[0].seatWind = 1; }},
        {"suurenkou", "222333444555m9p9p", WinKind::Tsumo, "門前清模和1 対々和2", "四暗刻100 四連刻100",
         [](RulesTest&) { optionRecord.SanRenkou = 1; optionRecord.SuuRenkou = 1; }},
        {"four in a row with sanrenkou only", "222333444555m9p9p", WinKind::Tsumo,
         "門前清模和1 対々和2 三連刻2", "四暗刻100", Opt(&OptionRecord::SanRenkou)},
        {"suukantsu", "9s9s", WinKind::Tsumo, "役牌2 対々和2 三暗刻2", "四槓子100",
         [](RulesTest&) {
             AddMeld(kMinkan, "2222m"); AddMeld(kAnkan, "5555p");
             AddMeld(kAnkan, "7777s"); AddMeld(kAnkan, "1111z");
         }},
        {"shiisanpuutaa", "147m258p369s1234z4z", WinKind::Tsumo, "", "十三不搭100",
         [](RulesTest&) { optionRecord.ShiisanPuutaa = 1; seatState[0].hasDiscarded = 0; }},
        {"renhou as yakuman", "234m567p234s88s67s5s", WinKind::Ron, "平和1 断ヤオ1", "人和100",
         [](RulesTest&) {
             // The question's own rule, not the table's built at start.
             optionRecord.Renhou = 1; optionRecord.RenhouHan = 100;
             seatState[0].hasDiscarded = 0;
         }},
    };
    for (const YakuCase& c : cases) {
        SetUp();
        if (c.setup) c.setup(*this);
        Run(c);
    }
}

TEST_F(YakuTest, ChuurenNeedsNoMeldAtAll) {
    // 1111m as a concealed kan plus 2345678999m: the stored tiles once made it nine gates.
    Meld(kAnkan, "1111m");
    ASSERT_TRUE(Judge("2345678999m5m", WinKind::Tsumo));
    EXPECT_EQ(Yakuman(), "");
    EXPECT_EQ(Ordinary(), "門前清模和1 清一色6");
}

TEST_F(YakuTest, DaisharinWheel) {
    optionRecord.Daisharin = 1;
    ASSERT_TRUE(Judge("2233445566778p8p", WinKind::Tsumo));
    EXPECT_EQ(Yakuman(), "大車輪100");
    EXPECT_EQ(Ordinary(), "断ヤオ1 清一色6");  // the judge stops at the wheel
    EXPECT_EQ(cx.AgariShape, 4);
    EXPECT_EQ(Kind(cx.ChiitoiList[6][1]), 18);

    SetUp();
    ASSERT_TRUE(Judge("2233445566778p8p", WinKind::Tsumo));
    EXPECT_EQ(Yakuman(), "");
    EXPECT_EQ(Ordinary(), "門前清模和1 平和1 断ヤオ1 二盃口3 清一色6");

    SetUp();
    optionRecord.Daisharin = 1;
    ASSERT_TRUE(Judge("2233445566778s8s", WinKind::Tsumo));  // bamboo only with the variant
    EXPECT_EQ(Yakuman(), "");
    SetUp();
    optionRecord.Daisharin = optionRecord.DaisharinOtherSuits = 1;
    ASSERT_TRUE(Judge("2233445566778s8s", WinKind::Tsumo));
    EXPECT_EQ(Yakuman(), "大車輪100");
}

TEST_F(YakuTest, Dora) {
    Wanpai[4].tile = 1;  // dora 2m
    ASSERT_TRUE(Judge("222m567p234s88s67s5s", WinKind::Tsumo));
    EXPECT_EQ(Ordinary(), "門前清模和1 断ヤオ1 ドラ3");

    SetUp();
    Wanpai[4].tile = 1;
    ASSERT_TRUE(Judge("222m567p234s88s67s0s", WinKind::Tsumo));  // a red five is one more
    EXPECT_EQ(Ordinary(), "門前清模和1 断ヤオ1 ドラ4");

    SetUp();  // ura and kan-ura only with riichi; kan dora once its replacement is taken
    seatState[0].isRiichi = 1;
    Wanpai[5].tile = 27;   // ura: 8s, the pair
    Wanpai[0].taken = 1;
    Wanpai[6].tile = 16;   // kan dora 7p
    Wanpai[7].tile = 23;   // kan ura 4s
    ASSERT_TRUE(Judge("234m567p234s88s67s5s", WinKind::Ron));
    EXPECT_EQ(Ordinary(), "立直1 平和1 断ヤオ1 ドラ4");
    seatState[0].isRiichi = 0;
    ASSERT_TRUE(Judge("234m567p234s88s67s5s", WinKind::Ron));
    EXPECT_EQ(Ordinary(), "平和1 断ヤオ1 ドラ1");
    optionRecord.KanDora = 0;
    ASSERT_TRUE(Judge("234m567p234s88s67s5s", WinKind::Ron));
    EXPECT_EQ(Ordinary(), "平和1 断ヤオ1");

    SetUp();  // a kan of fives counts every red five of its suit in the game
    optionRecord.RedPinCount = 2;
    Meld(kAnkan, "0555p");
    ASSERT_TRUE(Judge("234m234s88s67s5s", WinKind::Tsumo));
    EXPECT_EQ(Ordinary(), "門前清模和1 断ヤオ1 ドラ2");
}

TEST_F(YakuTest, WinningSetsAndWaits) {
    struct Case {
        const char* hand;
        WinKind winType;
        const char* sets;
        int32_t machi;
    } cases[] = {
        {"1112223337895m5m", WinKind::Tsumo, "111m 222m 333m 789m 55m", 1},
        {"11122333789m55m2m", WinKind::Ron, "111m 222m+ 333m 789m 55m", 5},
        {"11123m234m234m678p", WinKind::Tsumo, "111m 222m 333m 678p 44m", 2},
        {"12m456p789s11z555s3m", WinKind::Ron, "123m 456p 555s 789s 11z", 3},
        {"89m456p789s11z555s7m", WinKind::Ron, "789m 456p 555s 789s 11z", 3},
        {"46m456p789s11z555s5m", WinKind::Ron, "456m 456p 555s 789s 11z", 4},
        {"123m456p789s555s4m4m", WinKind::Tsumo, "123m 456p 555s 789s 44m", 1},
        {"234m456p789s555s4m4m", WinKind::Tsumo, "234m 456p 555s 789s 44m", 2},
        {"234m456p789s55s11z5s", WinKind::Tsumo, "234m 456p 555s 789s 11z", 5},
    };
    for (const Case& c : cases) {
        SetUp();
        Judge(c.hand, c.winType);
        EXPECT_EQ(Sets(), c.sets) << c.hand;
        EXPECT_EQ(cx.MachiType, c.machi) << c.hand;
    }
}
